#pragma once

#include "extras/TriggerWord.h"

#include <QPixmap>
#include <QWidget>

class AboutHost;
class QLabel;

// The About box `AboutForm`: the product's artwork, the link label `lblLnk1`
// that opens the makers' mail shortcut "\ourmail.url" in the program folder,
// and hidden credits reached by typing the trigger word or by the icon
// gesture (right button on `picIcon` with Ctrl+Shift held). Constructing it
// is its load; it stays hidden until showAbout(), which disables the main
// window through the host. Closing it (close box or Esc) enables the main
// window again and deletes the box: the next About command loads a new one.
//   QPointer<AboutForm> about = new AboutForm(host, programFolder);
//   about->showAbout();
class AboutForm : public QWidget {
    Q_OBJECT
public:
    static constexpr char16_t triggerWord[] = u"orva";
    static constexpr char16_t groupName[] = u"Orvanta Group";
    static constexpr char16_t mailAddress[] = u"info@orvanta.example";
    static constexpr char16_t mailShortcut[] = u"\\ourmail.url";
    static constexpr Qt::KeyboardModifiers iconGesture{Qt::ControlModifier | Qt::ShiftModifier};

    AboutForm(AboutHost& host, const QString& programFolder);

    // The Help menu's About command.
    void showAbout();
    int matchPosition() const { return m_trigger.position(); }
    static QString creditsText();
    // The product's name and version: "Orvanta Master, версия 2.0".
    static QString productLine();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void createLinkLabel();
    void createIcon();
    int pixels(int twips) const;
    void setLinkHover(bool over);
    void openMailShortcut();
    void typed(QChar c);
    void showHiddenCredits();
    bool linkEvent(QEvent* e);
    bool iconEvent(QEvent* e);

    AboutHost& m_host;
    QString m_programFolder;
    TriggerWord m_trigger;
    QLabel* m_lnk = nullptr;
    QLabel* m_icon = nullptr;
    QPixmap m_artwork;
};
