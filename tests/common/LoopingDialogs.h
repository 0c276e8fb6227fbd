#pragma once

#include "FakeDialogs.h"

#include <QDialog>
#include <QTimer>

// A modal loop of its own for every question and save dialog, as the real
// ones have; the scripted answer ends it. For a reader run as a program of
// its own, where a question must not return before its loop has run.
//   Dialogs::install(std::make_unique<LoopingDialogs>());
class LoopingDialogs : public FakeDialogs {
public:
    QMessageBox::StandardButton message(QWidget* parent, QMessageBox::Icon icon,
                                        const QString& title, const QString& text,
                                        QMessageBox::StandardButtons b) override
    {
        const QMessageBox::StandardButton answer =
            FakeDialogs::message(parent, icon, title, text, b);
        return QMessageBox::StandardButton(modal(int(answer)));
    }
    std::optional<SaveChoice> saveFileAs(QWidget* parent, const SaveRequest& request) override
    {
        const std::optional<SaveChoice> answer = FakeDialogs::saveFileAs(parent, request);
        modal(0);
        return answer;
    }

private:
    static int modal(int result)
    {
        QDialog box;
        QTimer::singleShot(50, &box, [&box, result] { box.done(result); });
        box.exec();
        return result;
    }
};
