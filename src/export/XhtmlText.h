#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

// The text of the exported pages: escaping for XHTML (which is also HTML)
// and the frame of a page, UTF-8, in Russian.
//   XhtmlText::escape(u"a < b") == "a &lt; b"
//   QByteArray page = XhtmlText::page("Окунь", "<p>…</p>", XhtmlText::Epub);
namespace XhtmlText {

// Epub pages are XHTML with the epub: namespace and an XML declaration;
// Site pages are the same markup served as HTML, without either.
enum Flavour { Epub, Site };

// Characters that XML does not allow (control characters other than tab,
// CR and LF) are dropped; & < > and " are escaped.
QString escape(QStringView text);

QByteArray page(const QString& title, const QString& body, Flavour flavour,
                const QString& styleSheet = QStringLiteral("style.css"));

} // namespace XhtmlText
