// Qt's own texts in the program's language: a text box's context menu, the
// standard buttons of a message box and whatever else Qt writes itself
// come from Qt's catalog qtbase_LL.qm, from Qt's translations folder.
// Qt Core only.
#pragma once

#include <QString>
#include <string_view>

namespace launch {

// Loads Qt's catalog for a language ("de", "pt_BR") from a folder into the
// application's translators, in place of any loaded before: the
// language's own file, else that of its wider form ("pt" for "pt_BR").
// Nothing is loaded for no language or an English one, so that Qt stays
// as it is. Returns the file loaded, or an empty text. Needs the
// application.
QString UseQtTranslation(std::string_view language, const QString& folder);

// The same for the language of the program's catalog in use, from the
// folder Qt was installed with.
QString UseQtTranslation();

}  // namespace launch
