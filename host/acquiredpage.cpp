/*
 * Ties a host page to an object's lifetime: the constructor acquires it, the destructor releases
 * it unless null.
 */
#include "host/acquiredpage.h"

#include "host/enginestate.h"
#include "host/engineframe.h"

namespace PdfEngine {

AcquiredPage::AcquiredPage(Document document, int index) : m_page(Model().AcquirePage(document, index)) {}

AcquiredPage::~AcquiredPage()
{
    if (m_page)
        Framed([this] { Model().ReleasePage(m_page); });
}

} // namespace PdfEngine
