/*
 * Keeps a column of Thumbnail widgets in step with an article's picture list. makeBmps decodes
 * through a cache of recent pictures keyed by path and checked against file stamps, reuses or
 * creates widgets, and sets the scroll range. layoutPicturesPane then places the column in twips
 * through ThumbnailLayout, starting from the scroll value, and showThumbnails reveals it. IP(1)
 * always exists, so m_thumbs and m_rects stay the same length and never become empty. A bar drag
 * relays out live, while other value changes rebuild with painting held off.
 */
#include "media/PicturesPane.h"

#include "book/BookStore.h"
#include "formats/BookPaths.h"
#include "formats/Twips.h"
#include "media/PictureDecoder.h"
#include "media/Thumbnail.h"

#include <QEvent>
#include <QFrame>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>

#include <algorithm>

namespace {

// IP(1)'s place in twips; each thumbnail after it is first placed using IP(1)'s width and height.
const ThumbnailRect kFirstThumbnail{120, 240, 1095, 1095};

} // namespace

PicturesPane::PicturesPane(QFrame* pp, QWidget* ph, QScrollBar* ps, QObject* parent)
    : QObject(parent), m_pp(pp), m_ph(ph), m_ps(ps)
{
    // IP(1) is made here and kept for the pane's whole life, because destroyThumbnailsFrom never
    // removes the last widget.
    m_thumbs << createThumbnail(1);
    m_rects << kFirstThumbnail;
    applyPlace(1);
    m_thumbs[0]->hide(); // nothing to show before the first article
    // m_ps may be null; the code below checks it before each use, and setScrollRange is called
    // only when it is set.
    if (m_ps) {
        // Until the first build: 1..1, value 1, disabled.
        const QSignalBlocker block(m_ps);
        m_ps->setRange(1, 1);
        m_ps->setValue(1);
        m_ps->setEnabled(false);
        m_ps->setSingleStep(1);
        m_ps->setPageStep(1); // a page click moves one thumbnail too
        connect(m_ps, &QScrollBar::valueChanged, this, &PicturesPane::onValueChanged);
        // Releasing the slider runs the full rebuild once, after the drag-time updates of
        // onScroll.
        connect(m_ps, &QScrollBar::sliderReleased, this, &PicturesPane::onChange);
        // Filtered only to report focus-in; the event still goes on.
        m_ps->installEventFilter(this);
    }
}

PicturesPane::~PicturesPane() = default;

void PicturesPane::setDescriptionSource(std::function<QString(const QString&)> source)
{
    m_description = std::move(source);
}

// The horizontal logical dpi serves both axes of the twip conversion; it is 96 when there is no
// pane or no screen.
double PicturesPane::dpi() const
{
    const QScreen* s = m_pp ? m_pp->screen() : nullptr;
    return s ? s->logicalDotsPerInchX() : 96.0;
}

Thumbnail* PicturesPane::thumbnail(int i) const
{
    return i >= 1 && i <= m_thumbs.size() ? m_thumbs[i - 1] : nullptr;
}

QPixmap PicturesPane::pictureFor(const QString& path) const
{
    const QPixmap picture = loadPixmap(path);
    // Falls back to the thumbnail whose path matches; with no match thumbnailOf gives 0 and
    // pixmap(0) is null.
    return picture.isNull() ? pixmap(thumbnailOf(path)) : picture;
}

QPixmap PicturesPane::pixmap(int i) const
{
    // Read from the cache, which trimRecent never empties of the paths on screen; a picture that
    // failed to decode gives a null pixmap.
    return i >= 1 && i <= m_count ? m_recent.value(m_paths[i - 1]).picture.pixmap : QPixmap();
}

Thumbnail* PicturesPane::createThumbnail(int i)
{
    auto* t = new Thumbnail(i, m_ph);
    // The policy follows the current setThumbnailsFocusable state, so widgets made later match the
    // earlier ones.
    t->setFocusPolicy(m_focusable ? Qt::TabFocus : Qt::NoFocus);
    connect(t, &Thumbnail::clicked, this, &PicturesPane::onClicked);
    connect(t, &Thumbnail::rightPressed, this, &PicturesPane::onRightPressed);
    connect(t, &Thumbnail::hovered, this,
            [this] { emit statusText(QStringLiteral("Щелкните для полноэкранного просмотра")); });
    return t;
}

void PicturesPane::destroyThumbnailsFrom(int i)
{
    // Stops at one widget, so IP(1) survives even when i is 1.
    while (m_thumbs.size() >= i && m_thumbs.size() > 1) {
        Thumbnail* t = m_thumbs.takeLast();
        m_rects.removeLast();
        // Out of the pane at once, deleted later: this may run inside one of
        // its own mouse handlers.
        t->hide();
        t->setParent(nullptr);
        t->deleteLater();
    }
}

PicturesPane::Picture PicturesPane::loadPicture(const QString& path)
{
    const QImage image = PictureDecoder::read(path);
    // An undecodable file gives an empty Picture (null pixmap, empty size), which the cache stores
    // like any other entry.
    if (image.isNull())
        return {};
    return {QPixmap::fromImage(image), ThumbnailLayout::pictureSize(image)};
}

PicturesPane::Picture PicturesPane::recentPicture(const QString& path)
{
    // The file found by its letters once: the stamp of that file tells
    // whether the picture kept is still what it holds.
    const auto known = m_recent.find(path);
    // An entry whose stamp size is negative is always read again; otherwise it is reused only
    // while the file's current stamp equals the stored one.
    if (known != m_recent.end() && known->stamp.size >= 0 &&
        FileStamp::of(known->file) == known->stamp) {
        // Every hit or load takes the next use number, so a lower used value means a picture shown
        // longer ago.
        known->used = ++m_uses;
        return known->picture;
    }
    const QString file = resolveNativePath(path);
    // The stamp is taken before decoding, so a file that changes during the read will not match
    // next time and is read again.
    const FileStamp stamp = FileStamp::of(file);
    const Picture picture = loadPicture(file);
    m_recent.insert(path, {picture, file, stamp, ++m_uses});
    return picture;
}

void PicturesPane::trimRecent(const QStringList& shown)
{
    // A 64 MiB budget, weighed as width × height × bytes per pixel (at least 1): a 1000×800
    // picture at 32 bits weighs 3,200,000 bytes.
    constexpr qint64 budget = qint64(64) << 20;
    constexpr qsizetype most = 256; // pictures that could not be read weigh nothing
    const auto bytesOf = [](const Recent& r) {
        return qint64(r.picture.pixmap.width()) * r.picture.pixmap.height() *
               std::max(1, r.picture.pixmap.depth() / 8);
    };
    qint64 total = 0;
    for (const Recent& r : std::as_const(m_recent))
        total += bytesOf(r);
    // Each round drops the least recently used entry that is not in shown; when only shown entries
    // remain, it stops even if still over the budget.
    while (total > budget || m_recent.size() > most) {
        auto oldest = m_recent.end();
        for (auto it = m_recent.begin(); it != m_recent.end(); ++it) {
            if (!shown.contains(it.key()) && (oldest == m_recent.end() || it->used < oldest->used))
                oldest = it;
        }
        if (oldest == m_recent.end())
            return;
        total -= bytesOf(*oldest);
        m_recent.erase(oldest);
    }
}

void PicturesPane::setScrollRange(int count)
{
    const QSignalBlocker block(m_ps);
    // The bar cannot run from 1 to 0: with no thumbnails it runs from 0 to 0.
    if (count == 0)
        m_ps->setRange(0, 0);
    else
        m_ps->setRange(1, count);
    m_ps->setEnabled(count != 0);
}

void PicturesPane::applyPlace(int i)
{
    // Twips become pixels at dpi(); a negative width or height is clamped to zero.
    const ThumbnailRect& r = m_rects[i - 1];
    const double d = dpi();
    m_thumbs[i - 1]->setGeometry(Twips::toPixels(r.left, d), Twips::toPixels(r.top, d),
                                 std::max(0, Twips::toPixels(r.width, d)),
                                 std::max(0, Twips::toPixels(r.height, d)));
}

int PicturesPane::thumbnailOf(const QString& target) const
{
    const int i = ThumbnailLayout::thumbnailOf(m_paths, target);
    // An index past count gives 0.
    return i <= m_count ? i : 0;
}

QString PicturesPane::picturePath(int i) const
{
    return i >= 1 && i <= m_count ? m_paths.value(i - 1) : QString();
}

void PicturesPane::selectPicture(const QString& target)
{
    if (const int i = thumbnailOf(target))
        selectThumbnail(i);
}

void PicturesPane::makeBmps(QStringList& pictureList)
{
    // keepPictures decides which entries of the list are pictures; the others drop out.
    const QStringList kept = ThumbnailLayout::keepPictures(pictureList);
    // Hidden until the loop shows it again; with an empty list IP(1) stays hidden and is cleared
    // below.
    m_thumbs[0]->hide();
    // The thumbnails the new list still needs are given their new pictures
    // in place: making and destroying widgets cost more than the rest.
    destroyThumbnailsFrom(std::max(2, int(kept.size()) + 1));

    // A picture of the list on screen is taken as it is, without asking the
    // disk: a resize builds the same list again.
    for (const QString& path : kept) {
        if (!m_paths.contains(path))
            recentPicture(path);
    }
    // Trimmed before m_paths changes and with kept spared, so every path the loop reads is still
    // cached.
    trimRecent(kept);
    m_paths = kept;

    for (int j = 1; j <= kept.size(); ++j) {
        // Existing widgets are reused in order; only indices beyond the current size are created.
        const bool made = j > m_thumbs.size();
        Thumbnail* t = made ? createThumbnail(j) : m_thumbs[j - 1];
        if (j > 1) {
            // A copy of IP(1), first placed under the one before; the layout
            // replaces the place.
            t->setBordered(m_thumbs[0]->isBordered());
            const ThumbnailRect& prev = m_rects[j - 2];
            // Left 180 twips; top 120 twips below the previous top plus IP(1)'s height. With IP(1)
            // at 240 and 1095 tall, IP(2) starts at 1455.
            const ThumbnailRect place{180, prev.top + m_rects[0].height + 120, m_rects[0].width,
                                      m_rects[0].height};
            if (made) {
                m_thumbs << t;
                m_rects << place;
            } else {
                m_rects[j - 1] = place;
            }
            applyPlace(j);
        }
        // value() gives a default entry for a path missing from the cache, so such a thumbnail
        // shows empty, as does an undecodable picture.
        t->setPixmap(m_recent.value(kept[j - 1]).picture.pixmap);
        t->setVisible(true);
        const QString fileName = lastPathComponent(kept[j - 1]);
        // The description is looked up by file name only, the last component of the path.
        const QString description =
            m_description ? m_description(fileName) : BookStore::noDescription();
        t->setToolTip(description);
        t->setAccessibleName(description);
    }
    if (kept.isEmpty())
        m_thumbs[0]->clear();

    pictureList = kept;
    m_count = int(kept.size());
    if (m_ps)
        setScrollRange(m_count);
}

void PicturesPane::layoutPicturesPane()
{
    // Hides the shown thumbnails first; with no pictures or no pane nothing is placed.
    for (int i = 1; i <= m_count; ++i)
        m_thumbs[i - 1]->hide();
    if (m_count == 0 || !m_pp)
        return;
    // Sizes come from the cache in list order; a picture that failed to load gives an empty size.
    QList<QSizeF> sizes;
    for (const QString& path : std::as_const(m_paths))
        sizes << m_recent.value(path).picture.size;
    const int v = m_ps ? m_ps->value() : 1;
    // ThumbnailLayout rewrites m_rects from the sizes, the top index and the pane width converted
    // to twips, the unit m_rects uses.
    ThumbnailLayout::place(m_rects, sizes, v, Twips::fromPixels(m_pp->width(), dpi()));
    for (int i = 1; i <= m_count; ++i)
        applyPlace(i);
}

void PicturesPane::showThumbnails(bool all)
{
    // Starts at 1 when all is asked or there is no bar; otherwise at the bar's value, at least 1.
    const int from = all || !m_ps ? 1 : std::max(1, m_ps->value());
    for (int i = from; i <= m_count; ++i)
        m_thumbs[i - 1]->show();
}

void PicturesPane::selectThumbnail(int j)
{
    if (j < 1 || j > m_count)
        return;
    // Every widget loses its border first, so after this only j has one.
    for (Thumbnail* t : std::as_const(m_thumbs))
        t->setBordered(false);
    m_thumbs[j - 1]->setBordered(true);
    if (m_ps)
        m_ps->setValue(j);
}

void PicturesPane::setThumbnailsFocusable(bool on)
{
    m_focusable = on;
    for (Thumbnail* t : std::as_const(m_thumbs))
        t->setFocusPolicy(on ? Qt::TabFocus : Qt::NoFocus);
}

void PicturesPane::revealThumbnail(int i)
{
    // Only a hidden thumbnail moves the bar; a visible one leaves the view as it is.
    if (m_ps && i >= 1 && i <= m_count && m_thumbs[i - 1]->isHidden())
        m_ps->setValue(i);
}

void PicturesPane::onValueChanged()
{
    // During a drag onScroll runs; any other change (keys, page clicks, setValue) takes the
    // onChange path.
    if (m_ps && m_ps->isSliderDown())
        onScroll();
    else
        onChange();
}

void PicturesPane::onChange()
{
    // Repainted once at the end; the pane keeps its visibility (a pane that
    // is switched off stays off when an article sets the value).
    if (m_pp)
        m_pp->setUpdatesEnabled(false);
    layoutPicturesPane();
    showThumbnails(false);
    if (m_pp)
        m_pp->setUpdatesEnabled(true);
}

void PicturesPane::onScroll()
{
    const int v = m_ps ? m_ps->value() : 1;
    for (int i = 1; i < v && i <= m_count; ++i)
        m_thumbs[i - 1]->hide();
    layoutPicturesPane();
    // Unlike onChange, painting stays on, so the column follows the drag.
    showThumbnails(false);
}

void PicturesPane::onClicked(int i)
{
    // The pixmap comes from the cache and is null for a picture that could not be decoded.
    emit fullScreenRequested(i, pixmap(i));
}

void PicturesPane::onRightPressed(int i, QPoint globalPos)
{
    // Recorded before the signal, so a menu handler can read selectedThumbnail().
    m_selectedThumbnail = i;
    emit contextMenuRequested(i, globalPos);
}

bool PicturesPane::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_ps && event->type() == QEvent::FocusIn)
        emit scrollBarFocused();
    return QObject::eventFilter(watched, event);
}
