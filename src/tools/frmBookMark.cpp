/*
 * Runs the modal bookmarks window over a BookmarkFile built from the program's folder, and over a
 * BookmarkHost that gives the selected article and shows a chosen one. The constructor creates the
 * controls, places them in twips, wires them and then loads the list, which sets the buttons'
 * first state. New reveals the name row. Add checks the name, appends it and closes. Go To looks
 * up the stored article and position, closes and has the host show them. Delete and Delete All ask
 * first, write the file and reload the list, and the window stays open.
 */
#include "tools/frmBookMark.h"

#include "dialogs/ControlFont.h"
#include "dialogs/Dialogs.h"
#include "dialogs/TwipsPlacer.h"
#include "formats/Cp1251.h"
#include "tools/BookmarkHost.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>

namespace {

// The window's geometry in twips.
constexpr TwipsBox kBMarks{120, 120, 3600, 2595};
constexpr TwipsBox kGoToM{3840, 120, 1485, 375};
constexpr TwipsBox kDelM{3840, 555, 1485, 375};
constexpr TwipsBox kDelAllM{3840, 990, 1485, 375};
constexpr TwipsBox kCloseM{3840, 1425, 1485, 375};
constexpr TwipsBox kNewM{3840, 2340, 1485, 375};
constexpr TwipsBox kLabel1{120, 2970, 3600, 255};
constexpr TwipsBox kTextM{120, 3270, 3600, 330};
constexpr TwipsBox kAddM{3840, 3240, 1485, 375};
// The short window is the button column's 3840 + 1485 plus a 120 margin wide, and the list's 120 +
// 2595 plus 120 high. This keeps the name row, which starts at 2970, out of sight.
constexpr int kWidth = 5445;
constexpr int kHeight = 2835;
// A window height of 4200 twips, less its title bar and borders.
constexpr int kGrownHeight = 3795;

} // namespace

frmBookMark::frmBookMark(BookmarkHost& host, const QString& programFolder, QWidget* parent)
    : QDialog(parent), m_host(host), m_file(programFolder)
{
    setObjectName("frmBookMark");
    setWindowTitle(QStringLiteral("Закладки"));
    // A fixed-size window with a title and a close button only, with no minimize or maximize.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    createControls();
    placeControls();
    connectControls();
    // The list is filled last, after the controls exist and are connected, so the entry buttons
    // start off while Delete All follows whether there are any names.
    fillList();
}

frmBookMark::~frmBookMark() = default;

QString frmBookMark::duplicateNameMessage()
{
    return QStringLiteral("Закладка с таким именем уже существует. Повторите ввод");
}

QString frmBookMark::badNameMessage()
{
    return QStringLiteral("Имя закладки не может содержать знак \"~\". Повторите ввод");
}

QString frmBookMark::unstorableNameMessage(const QString& character)
{
    return QStringLiteral("Имя закладки не может содержать символ «%1». Повторите ввод")
        .arg(character);
}

void frmBookMark::createControls()
{
    m_bMarks = new QListWidget(this);
    m_bMarks->setObjectName("BMarks");
    m_bMarks->setFont(ControlFont::font());
    m_bMarks->setAccessibleName(QStringLiteral("Закладки"));

    const auto button = [this](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        return b;
    };
    m_goToM = button("GoToM", QStringLiteral("&Перейти"));
    // Enter anywhere except the name box presses "Перейти", and the event filter takes the name
    // box's Enter.
    m_goToM->setDefault(true);
    m_delM = button("DelM", QStringLiteral("&Удалить"));
    m_delAllM = button("DelAllM", QStringLiteral("Удалить &все"));
    m_closeM = button("CloseM", QStringLiteral("Закр&ыть"));
    m_newM = button("NewM", QStringLiteral("&Новая >>"));

    m_label1 = new QLabel(QStringLiteral("Имя закладки"), this);
    m_label1->setObjectName("Label1");
    m_textM = new QLineEdit(QStringLiteral("Закладка"), this);
    m_textM->setObjectName("TextM");
    m_textM->setFont(ControlFont::font());
    m_addM = button("AddM", QStringLiteral("Добавить"));
    m_label1->setBuddy(m_textM);
    // Below the window's first edge: out of the Tab order until "Новая >>" shows them.
    m_textM->setFocusPolicy(Qt::NoFocus);
    m_addM->setFocusPolicy(Qt::NoFocus);
    // Key presses in the name box pass through eventFilter first.
    m_textM->installEventFilter(this);
}

void frmBookMark::placeControls()
{
    const TwipsPlacer placer(*this);
    placer.place(m_bMarks, kBMarks);
    placer.place(m_goToM, kGoToM);
    placer.place(m_delM, kDelM);
    placer.place(m_delAllM, kDelAllM);
    placer.place(m_closeM, kCloseM);
    placer.place(m_newM, kNewM);
    placer.place(m_label1, kLabel1);
    placer.place(m_textM, kTextM);
    placer.place(m_addM, kAddM);
    // The size is fixed at the short height; only NewM_Click changes it, and only the height.
    setFixedSize(placer.px(kWidth), placer.px(kHeight));
}

void frmBookMark::connectControls()
{
    // A selection turns on Go To, Delete and Delete All. Losing it changes nothing, and only
    // fillList turns them off again.
    connect(m_bMarks, &QListWidget::itemSelectionChanged, this, [this] {
        if (!m_bMarks->selectedItems().isEmpty())
            setEntryButtons(true);
    });
    connect(m_newM, &QPushButton::clicked, this, [this] { NewM_Click(); });
    connect(m_addM, &QPushButton::clicked, this, [this] { AddM_Click(); });
    connect(m_goToM, &QPushButton::clicked, this, [this] { GoToM_Click(); });
    connect(m_delM, &QPushButton::clicked, this, [this] { DelM_Click(); });
    connect(m_delAllM, &QPushButton::clicked, this, [this] { DelAllM_Click(); });
    // Close rejects the dialog, as Esc does by default.
    connect(m_closeM, &QPushButton::clicked, this, &QDialog::reject);
}

bool frmBookMark::event(QEvent* e)
{
    // Centred on the first show, within the available area of the window's screen. The size is
    // already fixed by then, so the centre is that of the short window. m_placed stops any later
    // show from moving it back.
    if (e->type() == QEvent::Show && !m_placed) {
        if (const QScreen* s = screen())
            move(s->availableGeometry().center() - rect().center());
        m_placed = true;
    }
    return QDialog::event(e);
}

bool frmBookMark::eventFilter(QObject* watched, QEvent* e)
{
    // Enter in the name field adds, as "Добавить" does, not the default "Перейти".
    if (watched == m_textM && e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
            k->modifiers() == Qt::NoModifier) {
            AddM_Click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

void frmBookMark::fillList()
{
    // Reloads the names in the order the file gives them. Nothing is selected afterwards, so the
    // entry buttons go off, but Delete All needs no selection and stays on whenever a name exists.
    m_bMarks->clear();
    const QStringList names = m_file.names();
    m_bMarks->addItems(names);
    setEntryButtons(false);
    m_delAllM->setEnabled(!names.isEmpty());
}

void frmBookMark::setEntryButtons(bool enabled)
{
    m_goToM->setEnabled(enabled);
    m_delM->setEnabled(enabled);
    m_delAllM->setEnabled(enabled);
}

std::optional<QString> frmBookMark::selectedName() const
{
    // A QListWidget allows one selected item unless told otherwise, so the first item is the
    // selection.
    const QList<QListWidgetItem*> items = m_bMarks->selectedItems();
    if (items.isEmpty())
        return std::nullopt;
    return items.constFirst()->text();
}

void frmBookMark::NewM_Click()
{
    // Only the height grows, to 3795 twips, uncovering the name row between 2970 and 3615. There
    // is no way back to the short window, so New is turned off below after one use.
    setFixedHeight(TwipsPlacer(*this).px(kGrownHeight));
    m_textM->setFocusPolicy(Qt::StrongFocus);
    m_addM->setFocusPolicy(Qt::StrongFocus);
    // The newly focusable name box and Add follow New in the Tab order.
    setTabOrder(m_newM, m_textM);
    setTabOrder(m_textM, m_addM);
    m_newM->setEnabled(false);
    // The name on offer is the selected node's text. It is fully selected, so typing replaces it.
    m_textM->setText(m_host.selectedNodeText());
    m_textM->selectAll();
    m_textM->setFocus();
}

void frmBookMark::refuseName(const QString& message)
{
    Dialogs::current().message(this, QMessageBox::Critical, QStringLiteral("Ошибка"), message);
    // The rejected name stays in the box, selected, so the next attempt overwrites it.
    m_textM->selectAll();
    m_textM->setFocus();
}

void frmBookMark::reportWriteError()
{
    Dialogs::reportWriteFailure(this, m_file.path(), m_file.errorString());
}

void frmBookMark::AddM_Click()
{
    const QString name = m_textM->text();
    // The checks run in order: the name isValidName refuses (reported as the "~" message), then
    // characters Windows-1251 lacks, then a name already stored. Each one keeps the window open.
    if (!BookmarkFile::isValidName(name)) {
        refuseName(badNameMessage());
        return;
    }
    // The file is Windows-1251: a name it cannot hold would come back changed.
    if (const QString lost = Cp1251::firstUnencodable(name); !lost.isEmpty()) {
        refuseName(unstorableNameMessage(lost));
        return;
    }
    if (m_file.hasName(name)) {
        refuseName(duplicateNameMessage());
        return;
    }
    const int article = m_host.selectedNode();
    // With no article selected (a number below 1), nothing is added, nothing is said and the
    // window stays open.
    if (article < 1)
        return;
    // The bookmark stores the host's current selection start as its position. A failed write names
    // the file and the system's reason, and the window stays open.
    if (!m_file.append({name, article, m_host.selectionStart()})) {
        reportWriteError();
        return;
    }
    accept();
}

void frmBookMark::GoToM_Click()
{
    const std::optional<QString> name = selectedName();
    if (!name)
        return;
    const std::optional<Bookmark> b = m_file.find(*name);
    // The book may have been rebuilt with fewer articles since.
    if (!b || b->article > m_host.nodeCount())
        return;
    // The window is accepted before the host moves to the article, so the article shows with the
    // bookmarks window already hidden.
    accept();
    m_host.showArticleAt(b->article, b->position);
}

bool frmBookMark::confirm(const QString& title)
{
    // Only Yes counts; closing the question box counts as No.
    return Dialogs::current().message(this, QMessageBox::NoIcon, title,
                                      QStringLiteral("Вы уверены ?"),
                                      QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void frmBookMark::DelM_Click()
{
    const std::optional<QString> name = selectedName();
    // Without a selection, no question is asked.
    if (!name || !confirm(QStringLiteral("Удалить закладку")))
        return;
    // The list is reloaded from m_file whether or not the write succeeded.
    if (!m_file.remove(*name))
        reportWriteError();
    fillList();
}

void frmBookMark::DelAllM_Click()
{
    if (!confirm(QStringLiteral("Удалить все закладки")))
        return;
    // As with a single delete, a failure is reported and the list is reloaded anyway.
    if (!m_file.removeAll())
        reportWriteError();
    fillList();
}
