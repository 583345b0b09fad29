#pragma once

class wxConfigBase;

// The remembered answers of the message box, kept in the settings group "/query":
// one entry per message number, its value the answer.
void LoadRememberedAnswers(wxConfigBase& config);
// Rewrites the group from the table, so answers forgotten meanwhile disappear.
void SaveRememberedAnswers(wxConfigBase& config);
