#include "platform/pdfhost/pageresources.h"

#include <algorithm>

#include <qpdf/QPDFPageObjectHelper.hh>

namespace {

// Forms nested deeper than this are taken as a loop of a damaged file.
constexpr int kMaxFormDepth = 32;

} // namespace

void PageResourceWalk::AddPage(QPDFObjectHandle page)
{
    AddResources(QPDFPageObjectHelper(page).getAttribute("/Resources", false), 0);
}

void PageResourceWalk::AddResources(QPDFObjectHandle resources, int depth)
{
    if (!resources.isDictionary() || depth > kMaxFormDepth) {
        return;
    }
    QPDFObjectHandle entries = resources.getKey(m_kind);
    if (entries.isDictionary()) {
        for (const std::string& key : entries.getKeys()) {
            QPDFObjectHandle object = entries.getKey(key);
            if (FirstTime(object)) {
                m_found.emplace_back(key.substr(1), object);
            }
        }
    }
    QPDFObjectHandle xobjects = resources.getKey("/XObject");
    if (!xobjects.isDictionary()) {
        return;
    }
    for (const std::string& key : xobjects.getKeys()) {
        QPDFObjectHandle form = xobjects.getKey(key);
        if (!form.isFormXObject()) {
            continue;
        }
        const QPDFObjGen id = form.getObjGen();
        if (std::find(m_walkedForms.begin(), m_walkedForms.end(), id) == m_walkedForms.end()) {
            m_walkedForms.push_back(id);
            AddResources(form.getDict().getKey("/Resources"), depth + 1);
        }
    }
}

bool PageResourceWalk::FirstTime(QPDFObjectHandle object)
{
    if (!object.isIndirect()) {
        return true;
    }
    const QPDFObjGen id = object.getObjGen();
    if (std::find(m_seen.begin(), m_seen.end(), id) != m_seen.end()) {
        return false;
    }
    m_seen.push_back(id);
    return true;
}
