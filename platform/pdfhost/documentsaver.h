#pragma once

#include "platform/pdfhost/documenttable.h"

// A title reduced to a file name that stays inside its folder: path separators and control
// characters removed, never "." or "..", ending in ".pdf".
wxString SafeBaseName(const wxString& title);

// Writes the document into the folder under its title's safe name, through a temporary file
// and a rename that never replaces an existing file: "name_1.pdf", "name_2.pdf", ... are
// taken instead. Clears the document's modified flag. Answers the path written; throws
// HostError when nothing could be written.
wxString SaveDocumentInto(DocumentTable& table, Document document, const wxString& folder, const wxString& title);
