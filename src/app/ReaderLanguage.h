#pragma once

// The reader speaks Russian throughout: Qt's own dialogs get their Russian
// texts, and numbers, dates and sizes that Qt formats with the default
// locale are Russian too. Rules that name the system's decimal separator
// ask QLocale::system(), which stays the system's.
//   QApplication app(argc, argv);
//   ReaderLanguage::install();
namespace ReaderLanguage {
void install();
} // namespace ReaderLanguage
