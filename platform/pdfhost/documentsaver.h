#pragma once

#include "platform/pdfhost/checkedfilewriter.h"
#include "platform/pdfhost/documenttable.h"

// A title reduced to a file name that stays inside its folder: path separators and control
// characters removed, never "." or "..", ending in ".pdf".
wxString SafeBaseName(const wxString& title);

// Writes the document into the folder under its title's safe name, through a temporary file in
// that folder and a link (or rename) that never replaces an existing file: "name_1.pdf",
// "name_2.pdf", ... are taken instead. The file gets the mode of any new file under the user's umask. Clears the
// document's modified flag. Answers the path written; throws HostError when nothing could be
// written, WriteStopped when stopRequested, asked while the temporary file is written and
// once more before each try to give it a name, answered true: no file is left then.
wxString SaveDocumentInto(DocumentTable& table, Document document, const wxString& folder, const wxString& title,
                          const WriteStopCheck& stopRequested = {});

// Whether the folder already has the file that a document titled so would be saved as.
bool IsSaveNameTaken(const wxString& folder, const wxString& title);

// The call that gives the written file its name without replacing one (link(2)); a file
// system without hard links refuses it, and the save then renames the file into the name with
// renameNoReplace, or where that is refused too, over an empty file of the name that it has
// created exclusively. Nothing of the document is ever written under the name itself.
using HardLinkCall = int (*)(const char* existing, const char* newPath);
using RenameCall = int (*)(const char* from, const char* to);
// renameat2(2) with RENAME_NOREPLACE: fails with EEXIST on an existing name.
int RenameWithoutReplacing(const char* from, const char* to);
wxString SaveDocumentInto(DocumentTable& table, Document document, const wxString& folder, const wxString& title,
                          HardLinkCall makeLink, RenameCall renameNoReplace = &RenameWithoutReplacing,
                          const WriteStopCheck& stopRequested = {});
