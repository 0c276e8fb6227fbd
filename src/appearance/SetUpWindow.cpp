/*
 * Builds the settings dialog in code, places its controls at fixed twip boxes, and connects them
 * to handlers that edit the host's live settings. The constructor runs in a fixed order: create,
 * place, fill the font list, connect, then Form_Load, so the first row selections already reach
 * their handlers. Each show made by the program runs Form_Activate, which selects the stored font,
 * size and resume flag. Colour picks go into the live scheme at once, Apply re-displays the
 * article with the chosen font, OK writes the configuration, and Close restores what is stored.
 */
#include "appearance/SetUpWindow.h"

#include "appearance/ColorSlots.h"
#include "appearance/FavouriteFonts.h"
#include "appearance/FontCommands.h"
#include "appearance/SettingsHost.h"
#include "book/ReaderContext.h"
#include "dialogs/ControlFont.h"
#include "dialogs/Dialogs.h"
#include "dialogs/TwipsPlacer.h"
#include "viewer/ArticleDisplay.h"
#include "viewer/RichTextView.h"

#include "formats/PlaceStore.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTabBar>

#include <algorithm>

namespace {

constexpr int kCyrillic = 204;

// The window's geometry in twips. Page controls are relative to their page.
constexpr int kWidth = 6150;
constexpr int kHeight = 4425;
constexpr TwipsBox kOptions{120, 120, 5910, 360};
constexpr TwipsBox kPage{120, 480, 5910, 3000};
constexpr int kRowTop = 120;
constexpr int kRowStep = 360;
constexpr TwipsBox kLab{120, 0, 2400, 285};
constexpr TwipsBox kSwatch{2640, 0, 1200, 285};
// The change button is 30 twips taller than a row's label and swatch (315 against 285) and starts
// 15 twips higher, so the centres of all three line up.
constexpr TwipsBox kChange{4020, -15, 1620, 315};
constexpr TwipsBox kPreview{120, 2040, 5520, 840};
constexpr TwipsBox kFontsLabel{120, 120, 2880, 255};
constexpr TwipsBox kL{120, 375, 2880, 2040};
constexpr TwipsBox kSizeLabel{3120, 120, 960, 255};
constexpr TwipsBox kFS{3120, 375, 960, 1620};
constexpr TwipsBox kFrame{4200, 120, 1560, 1875};
// Relative to the group box kFrame, because EX is created inside it.
constexpr TwipsBox kEX{60, 240, 1440, 1560};
constexpr TwipsBox kCheck1{120, 2520, 2880, 300};
constexpr TwipsBox kCommand3{3120, 2160, 2640, 615};
// The resume box sits between the pages and the buttons, which move down.
constexpr TwipsBox kResume{240, 3540, 5790, 300};
// OK, Close and Apply share one width and stand 105 twips apart: 2160 + 1215 = 3375, and the next
// starts at 3480; Apply ends at 6015, inside the 6150-wide window.
constexpr TwipsBox kOK{2160, 3960, 1215, 375};
constexpr TwipsBox kClose{3480, 3960, 1215, 375};
constexpr TwipsBox kApply{4800, 3960, 1215, 375};

// Entry i captions colour slot i, and createColourPage reads one entry for every slot up to
// ColorSlots::count.
const QStringList kColourLabels = {
    QStringLiteral("Основной текст"),
    QStringLiteral("Ссылка на статью"),
    QStringLiteral("Ссылка на рисунок"),
    QStringLiteral("Ссылка на мультимедиа"),
    QStringLiteral("Фон"),
};
// Rows are matched by their leading number, so a stored size of 12 selects row 2.
const QStringList kSizes = {"8", "10", "12", "14", "16", "18"};

// Builds the names of the numbered controls, e.g. indexed("Lab", 3) gives "Lab(3)".
QString indexed(const char* name, int i)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i);
}

} // namespace

// fillFontList runs before connectControls, so adding the faces runs no handler; Form_Load runs
// after it, so its row selections do.
SetUpWindow::SetUpWindow(SettingsHost& host, QWidget* parent, const QStringList& fontFamilies)
    : QDialog(parent), m_host(host)
{
    setObjectName("SetUpWindow");
    setWindowTitle(QStringLiteral("Настройка"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    createControls();
    placeControls();
    fillFontList(fontFamilies);
    connectControls();
    Form_Load();
}

SetUpWindow::~SetUpWindow() = default;

QStringList SetUpWindow::screenFonts()
{
    QStringList faces;
    for (const QString& f : QFontDatabase::families()) {
        if (!QFontDatabase::isPrivateFamily(f))
            faces << f;
    }
    return faces;
}

// ---- Controls -------------------------------------------------------------------

void SetUpWindow::createControls()
{
    m_options = new QTabBar(this);
    m_options->setObjectName("Options");
    m_options->setDrawBase(true);
    m_options->addTab(QStringLiteral("&Интерфейс"));
    m_options->setTabData(0, QStringLiteral("InterFaceTab"));
    m_options->setTabToolTip(0, QStringLiteral("Настройки интерфейса"));
    m_options->addTab(QStringLiteral("&Шрифты"));
    m_options->setTabData(1, QStringLiteral("FontsTab"));
    for (int p = 0; p < 2; ++p) {
        m_pages[p] = new QFrame(this);
        // Pages are numbered from 1, WinOptions(1) and WinOptions(2), while the controls inside
        // them are numbered from 0.
        m_pages[p]->setObjectName(indexed("WinOptions", p + 1));
        m_pages[p]->setFrameShape(QFrame::StyledPanel);
    }
    createColourPage();
    createFontPage();
    m_pages[1]->hide();

    const auto button = [this](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        return b;
    };
    // No button becomes the default when it takes focus, and OK is the only default, so Enter
    // presses OK.
    m_ok = button("OK", QStringLiteral("OK"));
    m_ok->setDefault(true);
    m_close = button("Close", QStringLiteral("Отмена"));
    m_apply = button("Apply", QStringLiteral("Применить"));
    // Apply starts off; the font and colour handlers turn it on when a choice differs.
    m_apply->setEnabled(false);
    // Belongs to the dialog rather than to a page, so it stays visible on both tabs.
    m_resume = new QCheckBox(QStringLiteral("Открывать книгу там, где чтение закончилось"), this);
    m_resume->setObjectName("chkResume");
}

void SetUpWindow::createColourPage()
{
    QFrame* page = m_pages[0];
    for (int i = 0; i < ColorSlots::count; ++i) {
        auto* lab = new QLabel(kColourLabels[i], page);
        lab->setObjectName(indexed("Lab", i));
        auto* swatch = new QFrame(page);
        swatch->setObjectName(indexed("Colors", i));
        swatch->setFrameShape(QFrame::Box);
        swatch->setAutoFillBackground(true);
        auto* change = new QPushButton(QStringLiteral("Изменить..."), page);
        change->setObjectName(indexed("SSCommand1", i));
        // The five change buttons share one caption, so their accessible names carry the slot's
        // label to tell them apart.
        change->setAccessibleName(QStringLiteral("Изменить цвет: ") + kColourLabels[i]);
        swatch->setAccessibleName(QStringLiteral("Цвет: ") + kColourLabels[i]);
        change->setAutoDefault(false);
        m_lab << lab;
        m_colors << swatch;
        m_ssCommand1 << change;
    }
    m_rtf = new RichTextView(page);
    m_rtf->setObjectName("RTF");
    m_rtf->setAccessibleName(QStringLiteral("Образец цветов"));
    m_rtf->setText(ColorSlots::previewText());
    // The colour sample is written in the controls' face, a quarter point larger.
    QFont f = ControlFont::font();
    f.setPointSize(10);
    m_rtf->setBaseFont(f);
    m_rtf->setCharset(kCyrillic);
}

void SetUpWindow::createFontPage()
{
    QFrame* page = m_pages[1];
    m_fontsLabel = new QLabel(QStringLiteral("Системные шрифты"), page);
    m_fontsLabel->setObjectName("Label1");
    m_l = new QListWidget(page);
    m_l->setObjectName("L");
    m_l->setAccessibleName(m_fontsLabel->text());
    m_sizeLabel = new QLabel(QStringLiteral("Размер"), page);
    m_sizeLabel->setObjectName("Label2");
    m_fs = new QListWidget(page);
    m_fs->setObjectName("FS");
    m_fs->setAccessibleName(m_sizeLabel->text());
    m_fs->addItems(kSizes);
    m_frame = new QGroupBox(QStringLiteral("Образец"), page);
    m_frame->setObjectName("Frame1");
    m_ex = new QLabel(QStringLiteral("Текст"), m_frame);
    m_ex->setObjectName("EX");
    m_ex->setAlignment(Qt::AlignCenter);
    m_check1 = new QCheckBox(QStringLiteral("Добавить в меню"), page);
    m_check1->setObjectName("Check1");
    // A push button does not wrap its caption: the break stands where the
    // blanks would have wrapped it.
    m_command3 = new QPushButton(QStringLiteral("Очистить меню\n\"Шрифты\""), page);
    m_command3->setObjectName("Command3");
    m_command3->setAutoDefault(false);
}

void SetUpWindow::placeControls()
{
    const TwipsPlacer placer(*this);
    placer.place(m_options, kOptions);
    placer.place(m_pages[0], kPage);
    placer.place(m_pages[1], kPage);
    for (int i = 0; i < ColorSlots::count; ++i) {
        // Rows stand kRowStep apart inside the page: row 2 starts at 120 + 2 × 360 = 840 twips.
        const int y = kRowTop + i * kRowStep;
        placer.place(m_lab[i], kLab.down(y));
        placer.place(m_colors[i], kSwatch.down(y));
        placer.place(m_ssCommand1[i], kChange.down(y));
    }
    placer.place(m_rtf, kPreview);
    placer.place(m_fontsLabel, kFontsLabel);
    placer.place(m_l, kL);
    placer.place(m_sizeLabel, kSizeLabel);
    placer.place(m_fs, kFS);
    placer.place(m_frame, kFrame);
    placer.place(m_ex, kEX);
    placer.place(m_check1, kCheck1);
    placer.place(m_command3, kCommand3);
    placer.place(m_resume, kResume);
    placer.place(m_ok, kOK);
    placer.place(m_close, kClose);
    placer.place(m_apply, kApply);
    // The window's size goes through the same placer as the controls, so the two scale together.
    setFixedSize(placer.px(kWidth), placer.px(kHeight));
}

void SetUpWindow::fillFontList(QStringList families)
{
    // Case-insensitive order, so "arial" and "Arial" sit side by side; families is a copy, so the
    // caller's list is left unsorted.
    std::sort(families.begin(), families.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    // Drops only exact repeats, so names that differ only in case both stay.
    families.removeDuplicates();
    m_l->addItems(families);
}

void SetUpWindow::connectControls()
{
    connect(m_options, &QTabBar::currentChanged, this, [this] { Options_Click(); });
    connect(m_l, &QListWidget::currentRowChanged, this, [this] { L_Click(); });
    connect(m_fs, &QListWidget::currentRowChanged, this, [this] { FS_Click(); });
    // Each button's handler captures its own slot number i.
    for (int i = 0; i < ColorSlots::count; ++i)
        connect(m_ssCommand1[i], &QPushButton::clicked, this, [this, i] { SSCommand1_Click(i); });
    connect(m_command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(m_apply, &QPushButton::clicked, this, [this] { Apply_Click(); });
    connect(m_ok, &QPushButton::clicked, this, [this] { OK_Click(); });
    connect(m_close, &QPushButton::clicked, this, [this] { Close_Click(); });
}

// Selecting a row runs the list's click handler once, also when the row was
// selected already.
void SetUpWindow::selectFontRow(int row)
{
    // setCurrentRow emits currentRowChanged only when the row changes, so selecting the current
    // row again calls the handler directly.
    if (m_l->currentRow() == row)
        L_Click();
    else
        m_l->setCurrentRow(row);
}

void SetUpWindow::selectSizeRow(int row)
{
    if (m_fs->currentRow() == row)
        FS_Click();
    else
        m_fs->setCurrentRow(row);
}

QString SetUpWindow::selectedFace() const
{
    const QListWidgetItem* item = m_l->currentItem();
    return item ? item->text() : QString();
}

int SetUpWindow::selectedSize() const
{
    const QListWidgetItem* item = m_fs->currentItem();
    // With no row selected the size is 0, which the font handlers take as "keep the sample's
    // size".
    return item ? leadingNumber(item->text()) : 0;
}

QString SetUpWindow::sampleFace() const
{
    return m_ex->font().family();
}

qint32 SetUpWindow::swatchColor(int i) const
{
    return i >= 0 && i < ColorSlots::count ? m_swatch[i] : 0;
}

FavouriteFonts SetUpWindow::favourites() const
{
    return FavouriteFonts(m_host.context().config);
}

// ---- Load and activation ----------------------------------------------------------

void SetUpWindow::Form_Load()
{
    // Both selections reach FS_Click and L_Click, because the handlers are already connected.
    selectSizeRow(0);
    if (m_l->count() > 0)
        selectFontRow(0);
    // The preview stays hidden while colourPreview moves its selection over each slot's range.
    m_rtf->setVisible(false);
    const ColorScheme& scheme = m_host.context().settings.colors;
    for (int i = 0; i < ColorSlots::count; ++i) {
        setSwatch(i, ColorSlots::get(scheme, i));
        colourPreview(i);
    }
    m_rtf->setVisible(true);
    // Runs even when the list is empty and no font row was selected, so the sample and the check
    // box are set in either case.
    L_Click();
    // Comes last because the selections above may have turned Apply on.
    m_apply->setEnabled(false);
}

void SetUpWindow::showEvent(QShowEvent* e)
{
    // Centres the dialog on its screen's available area at the first show only; later shows keep
    // the position the dialog was moved to.
    if (!m_placed && screen()) {
        m_placed = true;
        move(screen()->availableGeometry().center() - rect().center());
    }
    QDialog::showEvent(e);
    // Shows coming from the window system, such as restoring a minimised window, are spontaneous
    // and skip Form_Activate.
    if (!e->spontaneous())
        Form_Activate();
}

void SetUpWindow::Form_Activate()
{
    // The box is reset from the stored flag at every show, so a tick left by a cancelled session
    // is dropped.
    m_resume->setChecked(PlaceStore().resumeEnabled());
    m_host.context().config.reloadFont(&m_host.context().settings);
    Options_Click();
    selectStoredFont();
    const int size = m_host.context().settings.textFontSize;
    // Every row is checked and the loop does not break; a stored size missing from the list, such
    // as 11, leaves the earlier row selected.
    for (int row = 0; row < m_fs->count(); ++row) {
        if (leadingNumber(m_fs->item(row)->text()) == size)
            selectSizeRow(row);
    }
    // Turned off even when no size row matched.
    m_apply->setEnabled(false);
}

void SetUpWindow::selectStoredFont()
{
    const QString name = m_host.context().settings.textFontName;
    bool found = false;
    for (int row = 0; row < m_l->count(); ++row) {
        if (m_l->item(row)->text() == name) {
            selectFontRow(row);
            found = true;
        }
    }
    // A stored face this system lacks stays choosable: otherwise any OK
    // would silently replace it with whatever row happens to be selected.
    if (found || name.isEmpty() || name == QLatin1String("0"))
        return;
    // Inserted in the list's case-insensitive order: with Arial and Times listed, a stored Courier
    // goes in at row 1 and is selected.
    int row = 0;
    while (row < m_l->count() &&
           QString::compare(m_l->item(row)->text(), name, Qt::CaseInsensitive) < 0)
        ++row;
    m_l->insertItem(row, name);
    selectFontRow(row);
}

void SetUpWindow::Options_Click()
{
    const bool fonts = m_options->currentIndex() == 1;
    m_pages[0]->setVisible(!fonts);
    m_pages[1]->setVisible(fonts);
}

// ---- Font page ------------------------------------------------------------------------

void SetUpWindow::L_Click()
{
    // Only the family changes, plus the size when a size row is selected; every other attribute of
    // the sample carries over.
    QFont f = m_ex->font();
    f.setFamily(selectedFace());
    if (selectedSize() > 0)
        f.setPointSize(selectedSize());
    m_ex->setFont(f);
    updateFavouriteCheck(f.family());
    updateApplyForFont();
}

void SetUpWindow::updateFavouriteCheck(const QString& face)
{
    const FavouriteFonts fav = favourites();
    // With no favourites stored, the box is left as it is.
    if (fav.count() == 0)
        return;
    // A face already in the menu shows the box ticked and locked.
    if (fav.containsFace(face)) {
        m_check1->setChecked(true);
        m_check1->setEnabled(false);
        return;
    }
    m_check1->setChecked(false);
    // FFCount holds one digit: a tenth favourite cannot be stored.
    m_check1->setEnabled(!fav.isFull());
    // For a face not yet in the menu, the sample also loses any italic.
    QFont f = m_ex->font();
    f.setItalic(false);
    m_ex->setFont(f);
}

void SetUpWindow::FS_Click()
{
    if (selectedSize() > 0) {
        QFont f = m_ex->font();
        f.setPointSize(selectedSize());
        m_ex->setFont(f);
    }
    updateApplyForFont();
}

void SetUpWindow::updateApplyForFont()
{
    const ReaderSettings& s = m_host.context().settings;
    // Compares against the live settings: with Arial 12 stored, choosing 14 turns Apply on, and
    // going back to 12 turns it off. The face is read from the sample, which L_Click sets from the
    // selected row.
    m_apply->setEnabled(selectedSize() != s.textFontSize || sampleFace() != s.textFontName);
}

void SetUpWindow::Command3_Click()
{
    const auto answer = Dialogs::current().message(
        this, QMessageBox::Warning, QStringLiteral("Очистить список"),
        QStringLiteral("Вы уверены?"), QMessageBox::Yes | QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return;
    // A failed write is reported, but the list in memory and the menu are emptied anyway.
    if (!favourites().clear())
        reportConfigWriteFailure();
    m_host.context().settings.favourites.clear();
    m_host.setFavouriteMenu({});
    m_check1->setChecked(false);
    m_check1->setEnabled(true);
}

// ---- Colour page ----------------------------------------------------------------------

void SetUpWindow::setSwatch(int i, qint32 bgr)
{
    // m_swatch keeps the colour as 0x00BBGGRR; the swatch shows it through its palette's Window
    // role, which fills it because autoFillBackground is on.
    m_swatch[i] = bgr;
    QPalette p = m_colors[i]->palette();
    p.setColor(QPalette::Window, colorFromBgr(bgr));
    m_colors[i]->setPalette(p);
    m_colors[i]->setAccessibleDescription(colorFromBgr(bgr).name()); // "#rrggbb"
}

void SetUpWindow::colourPreview(int i)
{
    // The background slot has no text range, so its colour fills the whole preview.
    if (i == ColorSlots::background) {
        m_rtf->setBackColor(m_swatch[i]);
        return;
    }
    const ColorSlots::Range r = ColorSlots::range(i);
    m_rtf->select(r.start, r.length);
    m_rtf->setSelColor(m_swatch[i]);
    if (ColorSlots::isLinkSample(i))
        m_rtf->setSelUnderline(false);
    // Moves the caret back to the start so that no range is left selected.
    m_rtf->setSelStart(0);
}

void SetUpWindow::SSCommand1_Click(int i)
{
    if (i < 0 || i >= ColorSlots::count)
        return;
    // The picker opens on the swatch's current colour.
    const std::optional<QColor> picked = Dialogs::current().color(this, colorFromBgr(m_swatch[i]));
    // Cancel gives back the colour the picker started with.
    const qint32 chosen = picked ? bgrFromColor(*picked) : m_swatch[i];
    // Apply turns on only when the pick differs from the colour the swatch had before it.
    m_apply->setEnabled(chosen != m_swatch[i]);
    setSwatch(i, chosen);
    m_rtf->setVisible(false);
    colourPreview(i);
    // The colour goes into the live settings at once; writing it to the configuration is left to
    // OK.
    ColorSlots::set(&m_host.context().settings.colors, i, chosen);
    m_rtf->setVisible(true);
}

// ---- Buttons ----------------------------------------------------------------------------

void SetUpWindow::Apply_Click()
{
    RichTextView* v = m_host.view();
    ReaderSettings& s = m_host.context().settings;
    // Visibility is restored afterwards, so a view that was hidden stays hidden.
    const bool shown = v->isVisible();
    v->setVisible(false);
    const QString face = selectedFace();
    const int size = selectedSize();
    // Re-displays only when the face or the rounded size differs from the view's selection font,
    // e.g. 11.5 points counts as 12.
    if (face != v->selFontName() || size != qRound(v->selFontSize()))
        ArticleDisplay::reshow(v, size, face);
    s.textFontName = face;
    s.textFontSize = quint8(size);
    m_host.ReloadArticle();
    v->setVisible(shown);
    // On cancel, this flag makes Close_Click restore the stored colours and re-display the view.
    m_settingsApplied = true;
    m_apply->setEnabled(false);
}

void SetUpWindow::OK_Click()
{
    QString why;
    PlaceStore places;
    // The flag is written only when the tick differs from the stored value; a failed write is
    // reported and OK carries on.
    if (m_resume->isChecked() != places.resumeEnabled() &&
        !places.setResumeEnabled(m_resume->isChecked(), &why))
        Dialogs::reportWriteFailure(this, PlaceStore::path(), why);
    // With Apply off, OK closes without adding a favourite or writing the configuration.
    if (!m_apply->isEnabled()) {
        done(Accepted);
        return;
    }
    RichTextView* v = m_host.view();
    ReaderContext& ctx = m_host.context();
    const bool shown = v->isVisible();
    v->setVisible(false);
    const QString face = selectedFace();
    const int size = selectedSize();
    bool written = true;
    if (m_check1->isChecked()) {
        FavouriteFonts fav = favourites();
        const FavouriteFonts::AddResult added = fav.add(face, size);
        // Only WriteFailed counts as a failure; any other result leaves written true.
        written = added != FavouriteFonts::WriteFailed;
        if (added == FavouriteFonts::Added) {
            ctx.settings.favourites = fav.entries();
            m_host.setFavouriteMenu(ctx.settings.favourites);
        }
    }
    // done only ends exec's loop once this handler returns, so the writes and re-display below
    // still run while the dialog is hidden.
    done(Accepted);

    ctx.settings.textFontName = face;
    ctx.settings.textFontSize = quint8(size);
    // writeAppearance stands first, so it runs even after a failed favourite write, and one report
    // covers both failures.
    written = ctx.config.writeAppearance(ctx.settings) && written;
    if (!written)
        reportConfigWriteFailure();
    FontCommands::apply(m_host, FontSizeSteps::afterSettingsOk(size));

    m_host.ReloadArticle();
    m_host.tv_NodeClick();
    v->setVisible(shown);
}

void SetUpWindow::reportConfigWriteFailure()
{
    const ConfigFile& config = m_host.context().config;
    Dialogs::reportWriteFailure(this, config.path(), config.errorString());
}

void SetUpWindow::Close_Click()
{
    ReaderContext& ctx = m_host.context();
    // Runs on both ways out, before the check on m_settingsApplied.
    ctx.config.reloadFont(&ctx.settings);
    if (!m_settingsApplied) {
        done(Rejected);
        return;
    }
    ColorScheme stored;
    // The stored colours replace the live ones only when they can be read; otherwise the live
    // scheme stays.
    if (ctx.config.storedColors(&stored))
        ctx.settings.colors = stored;
    // Re-displays the view at the size the settings now hold.
    ArticleDisplay::reshow(m_host.view(), ctx.settings.textFontSize);
    done(Rejected);
    m_host.ReloadArticle();
}

// Esc and the close box take the Cancel button's path, and Close_Click's done(Rejected) does the
// closing.
void SetUpWindow::reject()
{
    Close_Click();
}
