#pragma once

#include <QDialog>
#include <QList>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTabBar;
class FavouriteFonts;
class RichTextView;
class SettingsHost;

// The settings dialog "Настройка": tab strip `Options` over the pages
// `WinOptions(1)` (colour labels `Lab(i)`, swatches `Colors(i)`, buttons
// `SSCommand1(i)`, preview `RTF`) and `WinOptions(2)` (font list `L`, sizes
// `FS`, sample `EX`, `Check1` "Добавить в меню", `Command3` clearing the
// favourites), and the buttons `OK`, `Close`, `Apply`.
// Created hidden once at program start (after the configuration is read:
// the swatches take ColorScheme then); the settings command shows it with
// exec(). OK and Cancel hide it, so its lists and swatches keep their state.
class SetUpWindow : public QDialog {
    Q_OBJECT
public:
    // fontFamilies: the faces `L` offers, sorted here.
    explicit SetUpWindow(SettingsHost& host, QWidget* parent = nullptr,
                         const QStringList& fontFamilies = screenFonts());
    ~SetUpWindow() override;

    static QStringList screenFonts();

    // Event handlers, run by the controls; public so the main window's tests
    // can drive them.
    void Form_Activate();
    void Options_Click();
    void L_Click();
    void FS_Click();
    void SSCommand1_Click(int i);
    void Command3_Click();
    void Apply_Click();
    void OK_Click();
    void Close_Click();
    void reportConfigWriteFailure();

    bool settingsApplied() const { return m_settingsApplied; }
    qint32 swatchColor(int i) const; // 0x00BBGGRR
    QString sampleFace() const;
    int selectedSize() const;

    // Esc and the close box cancel.
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void createControls();
    void createColourPage();
    void createFontPage();
    void placeControls();
    void connectControls();
    void Form_Load();
    void fillFontList(QStringList families);
    void selectFontRow(int row);
    void selectSizeRow(int row);
    void selectStoredFont();
    void updateFavouriteCheck(const QString& face);
    void updateApplyForFont();
    void setSwatch(int i, qint32 bgr);
    void colourPreview(int i);
    QString selectedFace() const;
    FavouriteFonts favourites() const;

    SettingsHost& m_host;
    QTabBar* m_options = nullptr;
    QFrame* m_pages[2] = {};
    QList<QLabel*> m_lab;
    QList<QFrame*> m_colors;
    QList<QPushButton*> m_ssCommand1;
    RichTextView* m_rtf = nullptr;
    QLabel* m_fontsLabel = nullptr;
    QListWidget* m_l = nullptr;
    QLabel* m_sizeLabel = nullptr;
    QListWidget* m_fs = nullptr;
    QGroupBox* m_frame = nullptr;
    QLabel* m_ex = nullptr;
    QCheckBox* m_check1 = nullptr;
    QCheckBox* m_resume = nullptr;
    QPushButton* m_command3 = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_close = nullptr;
    QPushButton* m_apply = nullptr;
    qint32 m_swatch[5] = {};
    bool m_settingsApplied = false;
    bool m_placed = false;
};
