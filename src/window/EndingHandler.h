#pragma once

// What the main window runs when the user ends the program: the File menu's
// exit command and the window's close. Start-up installs the reader's own;
// a main window without one closes without a question.
//   form.setEnding(std::make_unique<ReaderEnding>(form, context));
class EndingHandler {
public:
    virtual ~EndingHandler() = default;
    virtual void exitCommand() = 0;
    // False keeps the window open.
    virtual bool windowClose() = 0;
};
