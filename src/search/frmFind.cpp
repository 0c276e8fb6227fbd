#include "search/frmFind.h"

#include "formats/Twips.h"
#include "search/FindHost.h"
#include "viewer/TextFinder.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

namespace {

const QString kNext = QStringLiteral("Следующий");
const QString kStop = QStringLiteral("Прервать");

// Designed geometry in twips: left, top, width, height.
struct Box {
    int x, y, w, h;
};
constexpr Box kLabel1{120, 165, 700, 255};
constexpr Box kText1{840, 120, 3300, 315};
constexpr Box kNextBox{4320, 120, 1455, 375};
constexpr Box kPrevBox{4320, 555, 1455, 375};
constexpr Box kCloseBox{4320, 990, 1455, 375};
constexpr Box kFrame1{120, 600, 2760, 780};
constexpr Box kReg{120, 120, 2560, 300};
constexpr Box kWhWord{120, 420, 2560, 300};
constexpr Box kSArt{3000, 600, 1300, 255};
constexpr Box kSAll{3000, 870, 1300, 255};
constexpr Box kSHdr{3000, 1140, 1300, 255};
constexpr Box kMoreFind{4320, 1425, 1455, 375};
constexpr Box kChkSpec{120, 2000, 1900, 300};
constexpr Box kAddSpec{2100, 1980, 3675, 375};
constexpr int kWidth = 5920;
constexpr int kHeight = 1620;
constexpr int kGrownHeight = 2900;

} // namespace

frmFind::frmFind(FindHost& host, QWidget* parent)
    : QDialog(parent), m_search(host, this,
                                {[this] { return m_text1->text(); }, [this] { restoreControls(); },
                                 [this] {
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
        b->setAutoDefault(false);
        return b;
    };
    m_cmdNext = button("cmdNext", QStringLiteral("&Следующий"));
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
    const double dpi = logicalDpiY();
    const auto px = [dpi](int twips) { return Twips::toPixels(twips, dpi); };
    const auto place = [&](QWidget* w, const Box& b) {
        w->setGeometry(px(b.x), px(b.y), px(b.w), px(b.h));
    };
    place(m_label1, kLabel1);
    place(m_text1, kText1);
    place(m_cmdNext, kNextBox);
    place(m_cmdPrev, kPrevBox);
    place(m_cmdClose, kCloseBox);
    place(m_frame1, kFrame1);
    place(m_reg, kReg);
    place(m_whWord, kWhWord);
    place(m_sArt, kSArt);
    place(m_sAll, kSAll);
    place(m_sHdr, kSHdr);
    place(m_moreFind, kMoreFind);
    place(m_chkSpec, kChkSpec);
    place(m_addSpec, kAddSpec);
    setFixedSize(px(kWidth), px(kHeight));
}

void frmFind::connectControls()
{
    connect(m_text1, &QLineEdit::textChanged, this, [this] { updateButtons(); });
    connect(m_sArt, &QRadioButton::clicked, this, [this] { updateButtons(); });
    connect(m_sAll, &QRadioButton::clicked, this, [this] { m_cmdPrev->setEnabled(false); });
    connect(m_sHdr, &QRadioButton::clicked, this, [this] { m_cmdPrev->setEnabled(false); });
    connect(m_cmdNext, &QPushButton::clicked, this, [this] { cmdNext_Click(); });
    connect(m_cmdPrev, &QPushButton::clicked, this, [this] { cmdPrev_Click(); });
    connect(m_cmdClose, &QPushButton::clicked, this, [this] { hide(); });
    connect(m_chkSpec, &QCheckBox::toggled, m_addSpec, &QPushButton::setEnabled);
    connect(m_moreFind, &QPushButton::clicked, this,
            [this] { setFixedHeight(Twips::toPixels(kGrownHeight, logicalDpiY())); });
}

void frmFind::updateButtons()
{
    const bool hasText = !m_text1->text().isEmpty();
    m_cmdNext->setEnabled(hasText);
    m_cmdPrev->setEnabled(hasText && m_sArt->isChecked());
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
    m_cmdNext->setText(kNext);
    setOptionsEnabled(true);
}

void frmFind::stop()
{
    m_cmdNext->setText(kNext);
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
    m_cmdNext->setText(kStop);
    m_cmdNext->repaint();
    setOptionsEnabled(false);
    const auto scope = m_sAll->isChecked() ? TextSearch::Scope::Book : TextSearch::Scope::Article;
    m_search.findNext(scope, findOptions());
}

void frmFind::cmdPrev_Click()
{
    m_search.findPrevious(m_text1->text(), findOptions());
}

bool frmFind::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate || e->type() == QEvent::Show)
        m_text1->setFocus();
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
    if (m_search.isRunning())
        e->ignore();
    else
        QDialog::closeEvent(e);
}
