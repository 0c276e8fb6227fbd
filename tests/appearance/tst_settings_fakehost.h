#pragma once

#include "TestFiles.h"
#include "appearance/SettingsHost.h"
#include "book/ReaderContext.h"
#include "formats/Cp1251.h"
#include "viewer/RichTextView.h"

#include <QTemporaryDir>

// The main window as the settings dialog and the font commands see it: an
// article view with a short text, the settings read from a configuration in
// a fresh folder, and a record of the calls. Like the real window, the
// displays apply TextFontName and TextFontSize to the whole article.
class FakeAppearanceHost : public SettingsHost {
public:
    static constexpr const char* articleText = "Статья о реке.\r\nВторая строка текста.";

    // config: the text of Quillet.cfg; empty writes the repair's default.
    explicit FakeAppearanceHost(const QString& config = QString())
        : m_ctx(m_dir.path()), m_view(new RichTextView)
    {
        if (config.isEmpty())
            m_ctx.config.repair();
        else
            IniFile::writeBytes(m_ctx.config.path(), Cp1251::encode(config));
        m_ctx.config.load(&m_ctx.settings);
        m_view->setText(articleText);
        display();
        m_view->resize(300, 200);
        m_view->show();
    }
    ~FakeAppearanceHost() override { delete m_view; }

    ReaderContext& context() override { return m_ctx; }
    RichTextView* view() const override { return m_view; }
    void tv_NodeClick() override
    {
        ++nodeClicks;
        display();
    }
    void ReloadArticle() override
    {
        ++reloads;
        display();
    }
    void setIncreaseEnabled(bool on) override { increaseEnabled = on; }
    void setDecreaseEnabled(bool on) override { decreaseEnabled = on; }
    void setFavouriteMenu(const QStringList& entries) override
    {
        favouriteMenu = entries;
        ++menuRebuilds;
    }

    QByteArray configBytes() const { return readFile(m_ctx.config.path()); }
    QString stored(const QString& section, const QString& key)
    {
        return m_ctx.config.ini().load().value(section, key, "(absent)", 200);
    }

    int nodeClicks = 0;
    int reloads = 0;
    int menuRebuilds = 0;
    bool increaseEnabled = true;
    bool decreaseEnabled = true;
    QStringList favouriteMenu;

private:
    void display()
    {
        m_view->setText(articleText);
        m_view->setBaseFontName(m_ctx.settings.textFontName);
        m_view->select(0, m_view->textLength());
        m_view->setSelFontSize(m_ctx.settings.textFontSize);
        m_view->setSelStart(0);
    }

    QTemporaryDir m_dir;
    ReaderContext m_ctx;
    RichTextView* m_view;
};
