/*
 * Builds the notepad window: a plain text box under a menu bar whose edit items move plain text
 * through the system clipboard, while its other items hand saving, activation and help to the
 * owning Notepad. Every change of the text marks the notes modified through that Notepad, and a
 * close goes through Notepad::mayClose first. An event filter sends the edit shortcuts to the menu
 * actions instead of the text box, and the window is centred on its screen the first time it is
 * shown.
 */
#include "tools/Note.h"

#include "dialogs/ControlFont.h"
#include "formats/Twips.h"
#include "tools/Notepad.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>

#include <algorithm>
#include <tuple>

namespace {

constexpr int kClientWidth = 7965;
constexpr int kClientHeight = 5310;
constexpr int kTextLeft = 120;
constexpr int kTextTop = 120;
constexpr int kTextWidth = 7695;
constexpr int kTextHeight = 5055;

} // namespace

Note::Note(Notepad& notepad, QWidget* parent) : QMainWindow(parent), m_notepad(notepad)
{
    setObjectName("Note");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // An accepted close deletes the window; Notepad holds it through a QPointer, which then reads
    // as null.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(Notepad::plainCaption());

    setCentralWidget(new QWidget(this));
    m_t = new QPlainTextEdit(centralWidget());
    m_t->setObjectName("t");
    m_t->setAccessibleName(QStringLiteral("Текст заметок"));
    m_t->setFont(ControlFont::font());
    m_t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_t->installEventFilter(this);
    // Any change counts, including setPlainText from Notepad::restore, so the flag and caption
    // follow every edit.
    connect(m_t, &QPlainTextEdit::textChanged, this, [this] { m_notepad.setNotesModified(true); });

    createMenus();
    placeControls();
    m_t->setFocus();
}

Note::~Note() = default;

void Note::createMenus()
{
    const auto item = [this](const char* name, const QString& caption) {
        auto* a = new QAction(caption, this);
        a->setObjectName(name);
        return a;
    };
    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Правка"));
    edit->setObjectName("mnuEdit");
    // Each row gives the objectName, caption, shortcut and slot; the actions are kept in
    // m_editActions so that isEditShortcut can match key presses against their shortcuts.
    const QList<std::tuple<const char*, QString, const char*, void (Note::*)()>> edits = {
        {"mnuCut", QStringLiteral("Вы&резать"), "Ctrl+X", &Note::mnuCut_Click},
        {"mnuCopy", QStringLiteral("&Копировать"), "Ctrl+C", &Note::mnuCopy_Click},
        {"mnuPaste", QStringLiteral("&Вставить"), "Ctrl+V", &Note::mnuPaste_Click},
    };
    for (const auto& [name, caption, key, slot] : edits) {
        QAction* a = item(name, caption);
        a->setShortcut(QKeySequence(QString::fromLatin1(key)));
        connect(a, &QAction::triggered, this, slot);
        edit->addAction(a);
        m_editActions << a;
    }

    QAction* save = item("SaveNote", QStringLiteral("&Сохранить в файле!"));
    connect(save, &QAction::triggered, this, [this] { m_notepad.save(this); });
    QAction* main = item("mnuQuillet", QStringLiteral("&Orvanta!"));
    connect(main, &QAction::triggered, &m_notepad, &Notepad::activateMainWindow);
    QAction* close = item("CloseNote", QStringLiteral("&Закрыть!"));
    connect(close, &QAction::triggered, this, &QWidget::close);
    QAction* help = item("noteHelp", QStringLiteral("Помощь!"));
    connect(help, &QAction::triggered, &m_notepad, &Notepad::helpRequested);
    menuBar()->addActions({save, main, close, help});
}

void Note::placeControls()
{
    // The constants are converted through Twips::toPixels at the vertical logical DPI; the
    // window's fixed height is the client height plus the menu bar's hinted height.
    const double dpi = logicalDpiY();
    const auto px = [dpi](int twips) { return Twips::toPixels(twips, dpi); };
    m_t->setGeometry(px(kTextLeft), px(kTextTop), px(kTextWidth), px(kTextHeight));
    centralWidget()->setFixedSize(px(kClientWidth), px(kClientHeight));
    setFixedSize(px(kClientWidth), px(kClientHeight) + menuBar()->sizeHint().height());
}

QString Note::text() const
{
    return m_t->toPlainText();
}

QString Note::selectedText() const
{
    // QTextCursor::selectedText marks line breaks with U+2029; replacing them puts ordinary
    // newlines on the clipboard.
    return m_t->textCursor().selectedText().replace(QChar::ParagraphSeparator, u'\n');
}

void Note::mnuCut_Click()
{
    QApplication::clipboard()->setText(selectedText());
    // Runs after the clipboard is set, so the cut text is already copied when the selection is
    // removed from the document.
    m_t->textCursor().removeSelectedText();
}

void Note::mnuCopy_Click()
{
    QApplication::clipboard()->setText(selectedText());
}

void Note::mnuPaste_Click()
{
    // An empty clipboard leaves the selection alone rather than deleting it.
    const QString text = QApplication::clipboard()->text();
    if (!text.isEmpty())
        m_t->insertPlainText(text);
}

bool Note::isEditShortcut(const QKeyEvent* key) const
{
    // Built from the whole press, so a match needs exactly the modifiers and key of an action's
    // shortcut.
    const QKeySequence pressed(key->keyCombination());
    return std::any_of(m_editActions.begin(), m_editActions.end(),
                       [&pressed](const QAction* a) { return a->shortcut() == pressed; });
}

// The text box would take Ctrl+X, C and V for its own editing; leaving them
// to the menu makes the keys and the menu do the same (copy with nothing
// selected empties the clipboard).
bool Note::eventFilter(QObject* watched, QEvent* e)
{
    // ShortcutOverride is where the text box would claim the key for itself; ignoring it and
    // returning true lets the key go on to trigger the menu action.
    if (watched == m_t && e->type() == QEvent::ShortcutOverride &&
        isEditShortcut(static_cast<QKeyEvent*>(e))) {
        e->ignore();
        return true;
    }
    return QMainWindow::eventFilter(watched, e);
}

bool Note::event(QEvent* e)
{
    // m_placed limits the centring to the first Show event; the centre is that of the screen's
    // available geometry, and later shows keep the current position.
    if (e->type() == QEvent::Show && !m_placed) {
        if (const QScreen* s = screen())
            move(s->availableGeometry().center() - rect().center());
        m_placed = true;
    }
    return QMainWindow::event(e);
}

void Note::closeEvent(QCloseEvent* e)
{
    // An ignored close leaves the window open and, despite WA_DeleteOnClose, not deleted.
    if (m_notepad.mayClose())
        e->accept();
    else
        e->ignore();
}
