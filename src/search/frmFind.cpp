/*
 * Builds the modal find dialog at fixed twip positions. It drives TextSearch for step-by-step
 * searches and a MatchList for the find-all list. The next button both starts and stops a search:
 * its caption is the state tested in cmdNext_Click. TextSearch's hooks read the box, restore the
 * controls and run pending events. The list fills from a zero-interval timer in slices of
 * kSliceMs, and any change of text, options or scope clears it. F3, Shift+F3, Enter or a double
 * click show a match by selecting it in the host's view and moving the window aside.
 */
#include "search/frmFind.h"

#include "book/BookStore.h"
#include "book/TextFinder.h"
#include "dialogs/TwipsPlacer.h"
#include "search/FindHost.h"
#include "search/FindWindowPlace.h"
#include "search/MatchListView.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>
#include <QTimer>

namespace {

const QString kNext = QStringLiteral("Следующий");
const QString kStop = QStringLiteral("Прервать");
const QString kAll = QStringLiteral("Найти &все");

// The window's geometry in twips.
constexpr TwipsBox kLabel1{120, 165, 700, 255};
constexpr TwipsBox kText1{840, 120, 3300, 315};
constexpr TwipsBox kNextBox{4320, 120, 1455, 375};
constexpr TwipsBox kPrevBox{4320, 555, 1455, 375};
constexpr TwipsBox kCloseBox{4320, 990, 1455, 375};
constexpr TwipsBox kFrame1{120, 600, 2760, 780};
constexpr TwipsBox kReg{120, 120, 2560, 300};
constexpr TwipsBox kWhWord{120, 420, 2560, 300};
constexpr TwipsBox kSArt{3000, 600, 1300, 255};
constexpr TwipsBox kSAll{3000, 870, 1300, 255};
constexpr TwipsBox kSHdr{3000, 1140, 1300, 255};
constexpr TwipsBox kMoreFind{4320, 1425, 1455, 375};
constexpr TwipsBox kChkSpec{120, 2000, 1900, 300};
constexpr TwipsBox kAddSpec{2100, 1980, 3675, 375};
constexpr int kWidth = 5920;
constexpr int kGrownHeight = 2900;
// "Найти все" sits where the hidden "Дополнительно >>" would; its list grows
// the window downwards and the unreachable controls move below it.
constexpr TwipsBox kAllBox{4320, 1425, 1455, 375};
constexpr int kHeightWithAll = 1860; // the window's height shows the button
constexpr TwipsBox kList{120, 1920, 5655, 3000};
constexpr int kListHeight = 5040;
constexpr int kListWidth = 9600; // the window widens for the excerpts
// The count of what "Найти все" found, in the room the widened window gives.
constexpr TwipsBox kAllCount{5920, 1140, 3555, 660};
// Article numbers reach 32000; a long article holds a six-figure count.
constexpr int kNumberDigits = 6;
// How long one slice of "Найти все" reads before events run again.
constexpr int kSliceMs = 25;

} // namespace

frmFind::frmFind(FindHost& host, QWidget* parent)
    : QDialog(parent), m_host(host),
      m_search(host, this,
               {[this] { return m_text1->text(); }, [this] { restoreControls(); },
                [this] {
                    // The pause repaints the close button and the dialog, then runs pending
                    // events; a press of the relabelled next button is handled there and reaches
                    // stop().
                    m_cmdClose->repaint();
                    update();
                    QCoreApplication::processEvents();
                }})
{
    setObjectName("frmFind");
    setWindowTitle(QStringLiteral("Найти"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    createControls();
    createInertControls();
    // createMatchList must run before placeControls, which places m_cmdAll and m_lstAll.
    createMatchList();
    placeControls();
    connectControls();
}

frmFind::~frmFind() = default;

void frmFind::createControls()
{
    m_label1 = new QLabel(QStringLiteral("Искать"), this);
    m_label1->setObjectName("Label1");
    m_text1 = new QLineEdit(this);
    m_text1->setObjectName("Text1");
    m_label1->setBuddy(m_text1);

    const auto button = [this](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        // Focusing one of these buttons does not make it the dialog's default button.
        b->setAutoDefault(false);
        return b;
    };
    m_cmdNext = button("cmdNext", QStringLiteral("&Следующий"));
    // Next and previous stay disabled until the box holds text; see updateButtons.
    m_cmdNext->setEnabled(false);
    m_cmdPrev = button("cmdPrev", QStringLiteral("&Предыдущий"));
    m_cmdPrev->setEnabled(false);
    m_cmdClose = button("cmdClose", QStringLiteral("Закр&ыть"));

    m_frame1 = new QGroupBox(this);
    m_frame1->setObjectName("Frame1");
    m_reg = new QCheckBox(QStringLiteral("Учитывать регистр"), m_frame1);
    m_reg->setObjectName("Reg");
    m_whWord = new QCheckBox(QStringLiteral("Только слово целиком"), m_frame1);
    m_whWord->setObjectName("WhWord");

    m_sArt = new QRadioButton(QStringLiteral("Статья"), this);
    m_sArt->setObjectName("SArt");
    m_sArt->setChecked(true);
    m_sAll = new QRadioButton(QStringLiteral("Везде"), this);
    m_sAll->setObjectName("SAll");
    m_sHdr = new QRadioButton(QStringLiteral("Заголовки"), this);
    m_sHdr->setObjectName("SHdr");
}

// Controls below the window's visible height that nothing lets a user reach;
// the search treats every character literally whatever they would insert.
void frmFind::createInertControls()
{
    m_chkSpec = new QCheckBox(QStringLiteral("Специальный"), this);
    m_chkSpec->setObjectName("chkSpec");
    m_chkSpec->setFocusPolicy(Qt::NoFocus); // not in the Tab order: nothing shows it
    m_addSpec = new QPushButton(QStringLiteral("Добавить специальный символ >"), this);
    m_addSpec->setObjectName("AddSpec");
    m_addSpec->setAutoDefault(false);
    m_addSpec->setEnabled(false);
    m_moreFind = new QPushButton(QStringLiteral("Дополнительно >>"), this);
    m_moreFind->setObjectName("MoreFind");
    m_moreFind->setAutoDefault(false);
    m_moreFind->hide();
}

void frmFind::placeControls()
{
    const TwipsPlacer placer(*this);
    placer.place(m_label1, kLabel1);
    placer.place(m_text1, kText1);
    placer.place(m_cmdNext, kNextBox);
    placer.place(m_cmdPrev, kPrevBox);
    placer.place(m_cmdClose, kCloseBox);
    placer.place(m_frame1, kFrame1);
    placer.place(m_reg, kReg);
    placer.place(m_whWord, kWhWord);
    placer.place(m_sArt, kSArt);
    placer.place(m_sAll, kSAll);
    placer.place(m_sHdr, kSHdr);
    placer.place(m_moreFind, kMoreFind);
    placer.place(m_chkSpec, kChkSpec);
    placer.place(m_addSpec, kAddSpec);
    placer.place(m_cmdAll, kAllBox);
    placer.place(m_lstAll, kList);
    // The fixed height ends below the find-all button, so the inert controls placed lower are out
    // of sight.
    setFixedSize(placer.px(kWidth), placer.px(kHeightWithAll));
}

void frmFind::connectControls()
{
    connect(m_text1, &QLineEdit::textChanged, this, [this] { updateButtons(); });
    connect(m_sArt, &QRadioButton::clicked, this, [this] { updateButtons(); });
    // The book scope has no previous search; find-all is enabled for it only when the box holds
    // text.
    connect(m_sAll, &QRadioButton::clicked, this, [this] {
        m_cmdPrev->setEnabled(false);
        m_cmdAll->setEnabled(!m_text1->text().isEmpty());
    });
    connect(m_sHdr, &QRadioButton::clicked, this, [this] {
        m_cmdPrev->setEnabled(false);
        m_cmdAll->setEnabled(false);
    });
    // The list answers one text with one set of options.
    connect(m_text1, &QLineEdit::textChanged, this, &frmFind::clearMatches);
    // toggled also fires for the radio button that loses its check, so one scope change may clear
    // twice; clearMatches on an already empty list only clears the count label.
    for (QAbstractButton* b :
         {static_cast<QAbstractButton*>(m_reg), static_cast<QAbstractButton*>(m_whWord),
          static_cast<QAbstractButton*>(m_sArt), static_cast<QAbstractButton*>(m_sAll),
          static_cast<QAbstractButton*>(m_sHdr)})
        connect(b, &QAbstractButton::toggled, this, &frmFind::clearMatches);
    connect(m_cmdNext, &QPushButton::clicked, this, [this] { cmdNext_Click(); });
    connect(m_cmdPrev, &QPushButton::clicked, this, [this] { cmdPrev_Click(); });
    connect(m_cmdClose, &QPushButton::clicked, this, [this] { hide(); });
    connect(m_chkSpec, &QCheckBox::toggled, m_addSpec, &QPushButton::setEnabled);
    connect(m_moreFind, &QPushButton::clicked, this,
            [this] { setFixedHeight(TwipsPlacer(*this).px(kGrownHeight)); });
}

void frmFind::updateButtons()
{
    const bool hasText = !m_text1->text().isEmpty();
    m_cmdNext->setEnabled(hasText);
    // Previous works only in the article scope; find-all works in the article and book scopes but
    // not with titles.
    m_cmdPrev->setEnabled(hasText && m_sArt->isChecked());
    m_cmdAll->setEnabled(hasText && !m_sHdr->isChecked());
}

int frmFind::findOptions() const
{
    return (m_whWord->isChecked() ? TextFinder::WholeWord : 0) |
           (m_reg->isChecked() ? TextFinder::MatchCase : 0);
}

void frmFind::setOptionsEnabled(bool enabled)
{
    for (QWidget* w : {static_cast<QWidget*>(m_reg), static_cast<QWidget*>(m_sAll),
                       static_cast<QWidget*>(m_whWord), static_cast<QWidget*>(m_sArt),
                       static_cast<QWidget*>(m_cmdClose)})
        w->setEnabled(enabled);
}

void frmFind::restoreControls()
{
    // Only the caption and options are reset here: the search has already ended, so no stop
    // request is needed.
    m_cmdNext->setText(kNext);
    setOptionsEnabled(true);
}

void frmFind::stop()
{
    m_cmdNext->setText(kNext);
    // The repaint shows the caption at once, while the search is still running inside the event
    // pause.
    m_cmdNext->repaint();
    m_search.requestStop();
    setOptionsEnabled(true);
}

void frmFind::cmdNext_Click()
{
    // A stop press always stops, even with the titles scope chosen meanwhile:
    // a title search inside the running one would leave it unstoppable.
    if (m_cmdNext->text() == kStop) {
        stop();
        return;
    }
    // A stopped search may still be finishing inside the event pause.
    if (m_search.isRunning())
        return;
    if (m_sHdr->isChecked()) {
        m_search.findTitle(m_text1->text());
        return;
    }
    // The caption switches to the stop text before the search starts, so a second press during a
    // pause reaches stop(); the options are locked so they cannot change mid-search.
    m_cmdNext->setText(kStop);
    m_cmdNext->repaint();
    setOptionsEnabled(false);
    const auto scope = m_sAll->isChecked() ? TextSearch::Scope::Book : TextSearch::Scope::Article;
    // findNext returns only when the search ends, running events meanwhile.
    m_search.findNext(scope, findOptions());
}

void frmFind::cmdPrev_Click()
{
    m_search.findPrevious(m_text1->text(), findOptions());
}

bool frmFind::event(QEvent* e)
{
    // Focus returns to the box each time the window is shown or activated.
    if (e->type() == QEvent::WindowActivate || e->type() == QEvent::Show)
        m_text1->setFocus();
    // Centring happens once, on the first show; later shows keep whatever position stepAside or
    // the user left.
    if (e->type() == QEvent::Show && !m_placed) {
        if (const QScreen* s = screen())
            move(s->availableGeometry().center() - rect().center());
        m_placed = true;
    }
    return QDialog::event(e);
}

// A running search owns the window until it ends or is stopped.
void frmFind::reject()
{
    if (!m_search.isRunning())
        QDialog::reject();
}

void frmFind::closeEvent(QCloseEvent* e)
{
    // Closing from the title bar is ignored in the same way while a search runs.
    if (m_search.isRunning())
        e->ignore();
    else
        QDialog::closeEvent(e);
}

// ---- All matches ------------------------------------------------------------------

void frmFind::createMatchList()
{
    m_cmdAll = new QPushButton(kAll, this);
    m_cmdAll->setObjectName("cmdAll");
    m_cmdAll->setAutoDefault(false);
    m_cmdAll->setEnabled(false);
    connect(m_cmdAll, &QPushButton::clicked, this, [this] { cmdAll_Click(); });

    m_lstAll = new MatchListView(this);
    m_lstAll->setModel(&m_matches);
    m_lstAll->hide();
    m_lstAll->setAccessibleName(QStringLiteral("Найденные места"));
    m_allCount = new QLabel(this);
    m_allCount->setObjectName("AllCount");
    m_allCount->setWordWrap(true);
    m_allCount->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_allCount->hide();
    connect(m_lstAll, &MatchListView::opened, this, &frmFind::openMatch);

    m_scan = new QTimer(this);
    // A zero interval runs a slice each time the event loop has nothing else pending, so the
    // window stays responsive between slices.
    m_scan->setInterval(0);
    connect(m_scan, &QTimer::timeout, this, &frmFind::scanSlice);

    auto* next = new QShortcut(QKeySequence(Qt::Key_F3), this);
    connect(next, &QShortcut::activated, this, [this] { stepMatch(true); });
    auto* previous = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F3), this);
    connect(previous, &QShortcut::activated, this, [this] { stepMatch(false); });
}

void frmFind::showMatchList()
{
    if (m_lstAll->isVisible())
        return;
    // The window grows only once. The inert controls move below the new height, the window takes
    // the fixed list width and height, and the list widens to the window width less a left margin
    // on each side.
    const TwipsPlacer placer(*this);
    const int below = placer.px(kListHeight);
    m_chkSpec->move(m_chkSpec->x(), below + placer.px(kChkSpec.y));
    m_addSpec->move(m_addSpec->x(), below + placer.px(kAddSpec.y));
    setFixedSize(placer.px(kListWidth), below);
    m_lstAll->resize(placer.px(kListWidth - 2 * kList.x), m_lstAll->height());
    m_lstAll->show();
    m_lstAll->raise();
    placer.place(m_allCount, kAllCount);
    m_allCount->show();
    // The title column gets 1900 twips, and the number and count columns fit six-figure numbers.
    m_lstAll->fitColumns(placer.px(1900), kNumberDigits);
}

void frmFind::cmdAll_Click()
{
    // A second press while the list fills stops it, keeping the rows found so far and a partial
    // status.
    if (m_matches.isRunning()) {
        m_matches.stop();
        finishScan();
        return;
    }
    const QString text = m_text1->text();
    const int count = m_host.nodeCount();
    if (text.isEmpty() || m_sHdr->isChecked() || count < 1)
        return;
    // The selected node is clamped into 1..count; for example, a selected node of 0 lists article
    // 1 in the article scope.
    const int current = std::clamp(m_host.selectedNode(), 1, count);
    const bool book = m_sAll->isChecked();
    // The book scope lists articles 1..count; the article scope lists only the current article.
    m_matches.start(m_host.book(), text, findOptions(), book ? 1 : current, book ? count : current);
    showMatchList();
    m_cmdAll->setText(kStop);
    m_scan->start();
}

void frmFind::scanSlice()
{
    // While scanMore has more to read, the status shows progress; once it returns false, the scan
    // is finished.
    if (m_matches.scanMore(QDeadlineTimer(kSliceMs))) {
        showCount(m_matches.statusLine());
        return;
    }
    finishScan();
}

void frmFind::finishScan()
{
    m_scan->stop();
    m_cmdAll->setText(kAll);
    const QString line = m_matches.statusLine();
    // A finished list with no match has an empty status line, so the not-found text is shown
    // instead.
    showCount(line.isEmpty() ? TextSearch::notFoundText() : line);
}

void frmFind::showCount(const QString& line)
{
    m_host.setStatusText(line);
    m_allCount->setText(line);
}

void frmFind::clearMatches()
{
    // A fill in progress is stopped and the button caption reset before the rows go.
    if (m_matches.isRunning() || m_scan->isActive()) {
        m_matches.stop();
        m_scan->stop();
        m_cmdAll->setText(kAll);
    }
    // clear() is skipped for a list that has neither rows nor a started range.
    if (m_matches.rowCount() > 0 || m_matches.toSearch() > 0)
        m_matches.clear();
    m_allCount->clear();
}

void frmFind::openMatch(int row)
{
    if (row < 0 || row >= m_matches.rowCount())
        return;
    // Opening a row shows that row's first match, index 0.
    showHit({row, 0});
}

bool frmFind::stepMatch(bool forward)
{
    const MatchList::Hit hit = m_matches.step(forward);
    if (!hit.isValid())
        return false;
    showHit(hit);
    return true;
}

// The article is shown in full (history, links) when the match lies in
// another one; the match is selected and scrolled into view.
void frmFind::showHit(MatchList::Hit hit)
{
    // The hit becomes current first, so F3 and Shift+F3 step on from the match just shown.
    m_matches.setCurrent(hit);
    const int k = m_matches.article(hit);
    // Within the same article the view is not reloaded; only the selection moves.
    if (k != m_host.selectedNode()) {
        m_host.selectNode(k);
        m_host.makeNodeVisible(k);
        m_host.showArticleFull();
    }
    // The selection uses the list's single match length for every hit.
    m_host.setSelection(int(m_matches.offset(hit)), int(m_matches.matchLength()));
    m_lstAll->setCurrentIndex(m_matches.index(hit.row, 0));
    stepAside();
}

// The window moves off the match it shows, so that the match stays in sight.
void frmFind::stepAside()
{
    const QScreen* s = screen();
    if (!isVisible() || !s)
        return;
    const QRect frame = frameGeometry();
    const QPoint to =
        FindWindowPlace::aside(frame, m_host.selectionOnScreen(), s->availableGeometry());
    // move() sets the position without the frame, so the window is shifted by however far its
    // frame has to move.
    if (to != frame.topLeft())
        move(pos() + (to - frame.topLeft()));
}
