#pragma once

#include <qpdf/QPDFObjectHandle.hh>

#include "platform/pdfhost/hostapi.h"

// What a CosObject holds on the host side: the library's handle and the document it came
// from (none for a new direct object).
struct CosObjectData {
    QPDFObjectHandle object;
    Document document;
};

inline CosObject WrapCos(const QPDFObjectHandle& object, Document document)
{
    return CosObject(std::make_shared<CosObjectData>(CosObjectData{object, document}));
}

// The null object for an empty CosObject.
inline QPDFObjectHandle UnwrapCos(const CosObject& object)
{
    return object.IsEmpty() ? QPDFObjectHandle::newNull() : object.Data()->object;
}

inline Document DocumentOfCos(const CosObject& object)
{
    return object.IsEmpty() ? Document() : object.Data()->document;
}
