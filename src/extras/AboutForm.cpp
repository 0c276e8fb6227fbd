/*
 * Implements the About box, a parentless dialog-styled widget. Its size and child positions are
 * given in twips and turned into pixels at the screen's logical DPI. showAbout() makes it
 * application-modal and has the host disable the main window; closeEvent() enables it again, and
 * WA_DeleteOnClose then deletes the box. Events for the link label and the icon reach this form
 * through eventFilter(). The label drives hover and the mail shortcut, and the icon checks the
 * credits gesture. Typed characters feed m_trigger, and completing the word opens the same credits
 * as the gesture.
 */
#include "extras/AboutForm.h"

#include "dialogs/Dialogs.h"
#include "extras/AboutArtwork.h"
#include "extras/AboutHost.h"
#include "formats/BookPaths.h"
#include "formats/Twips.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QUrl>
#include <QWindow>

namespace {

// Sizes in twips: the whole box, the link label's rectangle and the icon strip at the top-left
// corner.
const QSize kSizeTwips(6300, 4230);
const QRect kLinkTwips(480, 480, 1605, 465);
const QSize kIconTwips(375, 975);
// Only these four modifiers count toward the icon gesture; others such as the keypad flag are
// masked away before comparing.
constexpr Qt::KeyboardModifiers kModifierKeys{Qt::ShiftModifier | Qt::ControlModifier |
                                              Qt::AltModifier | Qt::MetaModifier};

// The box is a dialog to assistive tools, as it is on screen.
QAccessibleInterface* dialogAccessible(const QString& className, QObject* object)
{
    // Returning nullptr for every other object lets Qt fall back to its default interfaces.
    if (className == QLatin1String("AboutForm") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Dialog);
    return nullptr;
}

} // namespace

AboutForm::AboutForm(AboutHost& host, const QString& programFolder)
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_host(host), m_programFolder(programFolder), m_trigger(QString::fromUtf16(triggerWord))
{
    // No parent: a disabled main window would disable its child windows too.
    setObjectName("AboutForm");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Orvanta Master"));
    // A static initialiser, so the factory is installed once per process even though a new box is
    // built for each About command.
    static const bool factory = (QAccessible::installFactory(dialogAccessible), true);
    Q_UNUSED(factory);
    setAccessibleName(QStringLiteral("О программе"));
    setAccessibleDescription(productLine()); // the artwork paints it
    setFixedSize(pixels(kSizeTwips.width()), pixels(kSizeTwips.height()));
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    // Painted once at the fixed size; paintEvent() only copies it.
    m_artwork = AboutArtwork::background(size());
    createIcon();
    createLinkLabel();
}

int AboutForm::pixels(int twips) const
{
    // Both axes use the horizontal DPI.
    return Twips::toPixels(twips, logicalDpiX());
}

void AboutForm::createLinkLabel()
{
    // The label has no text until the pointer hovers over it. Mouse tracking plus the event filter
    // let plain moves, with no button held, reach linkEvent().
    m_lnk = new QLabel(this);
    m_lnk->setObjectName("lblLnk1");
    m_lnk->setAccessibleName(QString::fromUtf16(groupName));
    m_lnk->setGeometry(pixels(kLinkTwips.x()), pixels(kLinkTwips.y()), pixels(kLinkTwips.width()),
                       pixels(kLinkTwips.height()));
    QFont f(QStringLiteral("Times New Roman"), 9);
    f.setItalic(true);
    m_lnk->setFont(f);
    QPalette pal = m_lnk->palette();
    pal.setColor(QPalette::WindowText, QColor(255, 255, 0));
    m_lnk->setPalette(pal);
    m_lnk->setAlignment(Qt::AlignCenter);
    m_lnk->setCursor(Qt::PointingHandCursor);
    m_lnk->setToolTip(QString::fromUtf16(mailAddress));
    m_lnk->setMouseTracking(true);
    m_lnk->installEventFilter(this);
}

void AboutForm::createIcon()
{
    m_icon = new QLabel(this);
    m_icon->setObjectName("picIcon");
    m_icon->setAccessibleName(QStringLiteral("Значок программы"));
    m_icon->setGeometry(0, 0, pixels(kIconTwips.width()), pixels(kIconTwips.height()));
    m_icon->setPixmap(AboutArtwork::ribbon(m_icon->size()));
    m_icon->installEventFilter(this);
}

void AboutForm::showAbout()
{
    // Modal over the main window: its close box is blocked too, which a
    // disabled window alone does not do.
    if (QWidget* main = QApplication::activeWindow(); main && main != this) {
        // The native window must exist before windowHandle() can take a transient parent, which
        // keeps the box above the main window.
        create();
        windowHandle()->setTransientParent(main->windowHandle());
    }
    setWindowModality(Qt::ApplicationModal);
    m_host.setMainWindowEnabled(false);
    // Centres the box in the screen's available area.
    if (const QScreen* s = screen())
        move(s->availableGeometry().center() - rect().center());
    show();
    activateWindow();
    setFocus();
}

QString AboutForm::productLine()
{
    return QStringLiteral("Orvanta Master, версия 2.0");
}

QString AboutForm::creditsText()
{
    return QStringList{
        productLine(),
        QString(),
        QStringLiteral("Замысел и редактура: редакция Orvanta Group"),
        QStringLiteral("Программирование: группа разработки Orvanta Group"),
        QStringLiteral("Художественное оформление: дизайн-студия Orvanta Group"),
        QStringLiteral("Звук и видео: мультимедийная мастерская Orvanta Group"),
        QString(),
        QStringLiteral("Сделано на персональных компьютерах с цветным сканером,"),
        QStringLiteral("звуковой платой и платой видеозахвата."),
        QString(),
        QStringLiteral("Регистрационный номер: ORV-20-0001"),
        QStringLiteral("Почта: ") + QString::fromUtf16(mailAddress),
    }
        .join(u'\n');
}

bool AboutForm::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == m_lnk)
        return linkEvent(e);
    if (watched == m_icon)
        return iconEvent(e);
    return QWidget::eventFilter(watched, e);
}

bool AboutForm::linkEvent(QEvent* e)
{
    switch (e->type()) {
    case QEvent::Enter:
    case QEvent::MouseMove:
        setLinkHover(true);
        break;
    case QEvent::Leave:
        setLinkHover(false);
        break;
    case QEvent::MouseButtonRelease: {
        const auto* me = static_cast<QMouseEvent*>(e);
        // The release must fall inside the label, so pressing and then dragging off it opens
        // nothing.
        if (me->button() == Qt::LeftButton && m_lnk->rect().contains(me->position().toPoint()))
            openMailShortcut();
        break;
    }
    default:
        break;
    }
    // Never consumes the event; the label still gets its normal handling.
    return false;
}

bool AboutForm::iconEvent(QEvent* e)
{
    if (e->type() != QEvent::MouseButtonPress)
        return false;
    const auto* me = static_cast<QMouseEvent*>(e);
    // The masked modifiers must equal Ctrl+Shift exactly, so Ctrl+Shift+Alt does not count.
    if (me->button() == Qt::RightButton && (me->modifiers() & kModifierKeys) == iconGesture)
        showHiddenCredits();
    return false;
}

void AboutForm::setLinkHover(bool over)
{
    // The group name shows only while hovered.
    m_lnk->setText(over ? QString::fromUtf16(groupName) : QString());
    QFont f = m_lnk->font();
    f.setUnderline(over);
    m_lnk->setFont(f);
}

void AboutForm::openMailShortcut()
{
    // The desktop opens the shortcut as it would on a double click; whether
    // anything handles it is not this box's concern.
    const QString path = resolveBookPath(m_programFolder, QString::fromUtf16(mailShortcut));
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void AboutForm::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    // Keys with no text, such as arrows or a lone modifier, go to QWidget. Text of several
    // characters feeds each character in order.
    const QString text = e->text();
    if (text.isEmpty()) {
        QWidget::keyPressEvent(e);
        return;
    }
    for (QChar c : text)
        typed(c);
}

void AboutForm::typed(QChar c)
{
    if (m_trigger.feed(c))
        showHiddenCredits();
}

void AboutForm::showHiddenCredits()
{
    m_icon->hide();
    setWindowTitle(QStringLiteral("Hidden Credits"));
    Dialogs::current().message(this, QMessageBox::Information, QStringLiteral("Hidden Credits"),
                               creditsText(), QMessageBox::Ok);
    // Clears any partial match, so after the icon gesture the word must be typed again from its
    // first letter.
    m_trigger.reset();
}

void AboutForm::mouseMoveEvent(QMouseEvent* e)
{
    // Moves over the label that it leaves unhandled come here too.
    if (!m_lnk->geometry().contains(e->position().toPoint()))
        setLinkHover(false);
    QWidget::mouseMoveEvent(e);
}

void AboutForm::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.drawPixmap(0, 0, m_artwork);
}

void AboutForm::closeEvent(QCloseEvent* e)
{
    // Enables the main window before the base handling runs; WA_DeleteOnClose then deletes this
    // box.
    m_host.setMainWindowEnabled(true);
    QWidget::closeEvent(e);
}
