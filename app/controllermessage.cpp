/*
 * Packs one message box of the controller into a UserQuery and returns the answer of AskUser
 * unchanged.
 */
#include "app/controllermessage.h"

#include "foundation/langtext.h"
#include "foundation/userquery.h"

int AskControllerMessage(wxWindow* parent, int number, bool dontAskAgain, int buttons, const wxString& text,
                         const char* titleKey)
{
    UserQuery query;
    query.parent = parent;
    query.messageNumber = number;
    query.showDontAskAgain = dontAskAgain;
    query.buttons = buttons;
    query.message = text;
    // Only the title is looked up here; the text must arrive already translated.
    query.title = LangText(titleKey);
    return AskUser(query);
}
