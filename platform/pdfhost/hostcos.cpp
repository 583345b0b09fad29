/*
 * Carries out the plug-in's object calls on qpdf objects. A call unwraps the CosObject to a qpdf
 * handle, checks its type, works on it and wraps the result together with the document it belongs
 * to. Containers belong to a document, while new scalars belong to none until they are put into
 * one. Writes check first that an indirect value comes from the container's document, and then
 * report the change to the document table. An object of another document has to go through
 * CopyToDocument before it can be put in.
 */
#include "platform/pdfhost/hostcos.h"

#include <qpdf/Buffer.hh>

#include "platform/pdfhost/coshandle.h"
#include "platform/pdfhost/streamspool.h"

namespace {

HostError WrongType(const char* expected)
{
    return HostError(kHostErrorBadArgument, std::string("The PDF object is not ") + expected + ".");
}

// The size is passed along, so zero bytes inside the data do not cut the text short. A null buffer
// gives an empty string.
std::string BufferText(const std::shared_ptr<Buffer>& buffer)
{
    return buffer ? std::string(reinterpret_cast<const char*>(buffer->getBuffer()), buffer->getSize())
                  : std::string();
}

} // namespace

// Types without a case here, such as the operators of a content stream, count as null.
CosType CosTypeOf(QPDFObjectHandle object)
{
    switch (object.getTypeCode()) {
    case ::ot_integer: return kCosInteger;
    case ::ot_real: return kCosFixed;
    case ::ot_boolean: return kCosBoolean;
    case ::ot_name: return kCosName;
    case ::ot_string: return kCosString;
    case ::ot_dictionary: return kCosDictionary;
    case ::ot_array: return kCosArray;
    case ::ot_stream: return kCosStream;
    default: return kCosNull;
    }
}

bool HostCos::IsSameObject(const CosObject& a, const CosObject& b)
{
    m_documents.EnterService();
    QPDFObjectHandle first = UnwrapCos(a);
    QPDFObjectHandle second = UnwrapCos(b);
    // Indirect objects are the same when document, number and generation agree. An indirect object
    // and a direct one are not the same, even if their values are equal.
    if (first.isIndirect() || second.isIndirect()) {
        return first.isIndirect() && second.isIndirect() && first.getOwningQPDF() == second.getOwningQPDF() &&
               first.getObjGen() == second.getObjGen();
    }
    // For two direct objects this asks whether both handles share one underlying object, not
    // whether the values match: two new empty arrays differ.
    return first.isSameObjectAs(second);
}

CosType HostCos::TypeOf(const CosObject& object)
{
    m_documents.EnterService();
    // Asking for the type of an indirect object can make the library read it from the file, which
    // may fail; hence the wrapper with its own message.
    return CallPdfLibrary("A PDF object cannot be read", [&] { return CosTypeOf(UnwrapCos(object)); });
}

bool HostCos::IsIndirect(const CosObject& object)
{
    m_documents.EnterService();
    return UnwrapCos(object).isIndirect();
}

Document HostCos::DocumentOf(const CosObject& object)
{
    m_documents.EnterService();
    return DocumentOfCos(object);
}

CosObjectKey HostCos::KeyOf(const CosObject& object)
{
    m_documents.EnterService();
    QPDFObjectHandle handle = UnwrapCos(object);
    // A direct object has no number of its own, so direct objects share the empty key and cannot
    // be told apart by it.
    if (!handle.isIndirect())
        return CosObjectKey();
    const QPDFObjGen id = handle.getObjGen();
    return CosObjectKey{m_documents.DocumentOwning(handle.getOwningQPDF()), id.getObj(), id.getGen()};
}

CosObject HostCos::NewNull()
{
    m_documents.EnterService();
    // The empty document marks a value that is not bound to one. Being direct, it passes
    // CheckSameDocument for a container of whichever document.
    return WrapCos(QPDFObjectHandle::newNull(), Document());
}

CosObject HostCos::NewInteger(long long value)
{
    m_documents.EnterService();
    return WrapCos(m_documents.Scalars().Integer(value), Document());
}

CosObject HostCos::NewReal(double value)
{
    m_documents.EnterService();
    return WrapCos(m_documents.Scalars().Real(value), Document());
}

CosObject HostCos::NewBoolean(bool value)
{
    m_documents.EnterService();
    return WrapCos(QPDFObjectHandle::newBool(value), Document());
}

CosObject HostCos::NewName(const std::string& name)
{
    m_documents.EnterService();
    // Callers give names and keys without the slash that the library expects: "Type" becomes
    // "/Type" here, and NameValue and DictionaryKeys take the slash off again.
    return WrapCos(m_documents.Scalars().Name("/" + name), Document());
}

CosObject HostCos::NewString(const std::string& bytes)
{
    m_documents.EnterService();
    return WrapCos(QPDFObjectHandle::newString(bytes), Document());
}

CosObject HostCos::NewArray(Document document, bool indirect)
{
    m_documents.EnterService();
    QPDF& pdf = *m_documents.Of(document).pdf;
    QPDFObjectHandle array = QPDFObjectHandle::newArray();
    // An indirect array gets an object number in the document at once. A direct one is only
    // labelled with the document and becomes part of it when it is put into a container there.
    return WrapCos(indirect ? pdf.makeIndirectObject(array) : array, document);
}

CosObject HostCos::NewDictionary(Document document, bool indirect)
{
    m_documents.EnterService();
    QPDF& pdf = *m_documents.Of(document).pdf;
    QPDFObjectHandle dictionary = QPDFObjectHandle::newDictionary();
    return WrapCos(indirect ? pdf.makeIndirectObject(dictionary) : dictionary, document);
}

CosObject HostCos::NewStream(Document document, const CosObject& dictionary, const std::string& data,
                             bool dataIsEncoded)
{
    return MakeStream(document, dictionary, [&](QPDFObjectHandle& stream, QPDFObjectHandle filter,
                                                QPDFObjectHandle parameters) {
        // The entries copied from the dictionary may name a filter. Plain data must lose it, since
        // a reader would otherwise try to decode bytes that were not encoded; the null values make
        // the library drop both entries.
        if (!dataIsEncoded) {
            filter = QPDFObjectHandle::newNull();
            parameters = QPDFObjectHandle::newNull();
        }
        stream.replaceStreamData(data, filter, parameters);
    });
}

CosObject HostCos::NewStreamWithDataOf(Document document, const CosObject& dictionary, const CosObject& source)
{
    // The source is checked before MakeStream runs, so a source that is not a stream leaves no
    // empty stream behind in the document.
    QPDFObjectHandle from = Stream(source);
    return MakeStream(document, dictionary, [&](QPDFObjectHandle& stream, QPDFObjectHandle filter,
                                                QPDFObjectHandle parameters) {
        m_documents.CopyStreamData(document, stream, from, filter, parameters);
    });
}

CosObject HostCos::MakeStream(Document document, const CosObject& dictionary,
                              const std::function<void(QPDFObjectHandle&, QPDFObjectHandle, QPDFObjectHandle)>& fill)
{
    m_documents.EnterService();
    QPDF& pdf = *m_documents.Of(document).pdf;
    return CallPdfLibrary("A PDF stream cannot be made", [&] {
        QPDFObjectHandle stream = QPDFObjectHandle::newStream(&pdf);
        QPDFObjectHandle source = UnwrapCos(dictionary);
        QPDFObjectHandle target = stream.getDict();
        // A null or another type in place of the dictionary is accepted and leaves the new stream
        // without extra entries.
        if (source.isDictionary()) {
            for (const std::string& key : source.getKeys()) {
                target.replaceKey(key, source.getKey(key));
            }
        }
        // The fill runs after the entries are in place because it is handed the filter and
        // parameters that came with them. An absent entry arrives as null.
        fill(stream, target.getKey("/Filter"), target.getKey("/DecodeParms"));
        // Reported only once the stream has its entries and data, so a listener does not see it
        // half made.
        m_documents.MarkChanged({kNotifyObjectDidChange, document, Page(), WrapCos(stream, document)});
        return WrapCos(stream, document);
    });
}

long long HostCos::IntegerValue(const CosObject& object)
{
    m_documents.EnterService();
    QPDFObjectHandle value = UnwrapCos(object);
    // A real is refused here even if it has no fraction, such as 3.0; NumberValue takes both
    // kinds.
    if (!value.isInteger()) {
        throw WrongType("an integer");
    }
    return value.getIntValue();
}

double HostCos::NumberValue(const CosObject& object)
{
    m_documents.EnterService();
    QPDFObjectHandle value = UnwrapCos(object);
    if (!value.isNumber()) {
        throw WrongType("a number");
    }
    return value.getNumericValue();
}

bool HostCos::BooleanValue(const CosObject& object)
{
    m_documents.EnterService();
    QPDFObjectHandle value = UnwrapCos(object);
    if (!value.isBool()) {
        throw WrongType("a boolean");
    }
    return value.getBoolValue();
}

std::string HostCos::NameValue(const CosObject& object)
{
    m_documents.EnterService();
    QPDFObjectHandle value = UnwrapCos(object);
    if (!value.isName()) {
        throw WrongType("a name");
    }
    return value.getName().substr(1);
}

std::string HostCos::StringValue(const CosObject& object)
{
    m_documents.EnterService();
    QPDFObjectHandle value = UnwrapCos(object);
    if (!value.isString()) {
        throw WrongType("a string");
    }
    return value.getStringValue();
}

std::vector<std::string> HostCos::DictionaryKeys(const CosObject& dictionary)
{
    m_documents.EnterService();
    std::vector<std::string> keys;
    // The library returns the keys as a sorted set, so the order is by name and not the order in
    // the file.
    for (const std::string& key : Dictionary(dictionary).getKeys()) {
        keys.push_back(key.substr(1));
    }
    return keys;
}

CosObject HostCos::DictionaryGet(const CosObject& dictionary, const std::string& key)
{
    m_documents.EnterService();
    // A missing key is no error: it gives a null object, labelled with the dictionary's document.
    return WrapCos(Dictionary(dictionary).getKey("/" + key), DocumentOfCos(dictionary));
}

void HostCos::DictionaryPut(const CosObject& dictionary, const std::string& key, const CosObject& value)
{
    m_documents.EnterService();
    QPDFObjectHandle target = Dictionary(dictionary);
    // Checked before the write, so a refused value leaves the dictionary as it was.
    CheckSameDocument(dictionary, value);
    QPDFObjectHandle item = UnwrapCos(value);
    // In PDF an entry whose value is null equals an absent one, so putting null removes the key.
    if (item.isNull()) {
        target.removeKey("/" + key);
    } else {
        target.replaceKey("/" + key, item);
    }
    Changed(dictionary);
}

bool HostCos::DictionaryKnown(const CosObject& dictionary, const std::string& key)
{
    m_documents.EnterService();
    return Dictionary(dictionary).hasKey("/" + key);
}

int HostCos::ArrayLength(const CosObject& array)
{
    m_documents.EnterService();
    return Array(array).getArrayNItems();
}

CosObject HostCos::ArrayGet(const CosObject& array, int index)
{
    m_documents.EnterService();
    QPDFObjectHandle items = Array(array);
    // Reading outside the array gives null, as a missing dictionary key does. ArrayPut is stricter
    // and throws for a negative index.
    if (index < 0 || index >= items.getArrayNItems()) {
        return WrapCos(QPDFObjectHandle::newNull(), DocumentOfCos(array));
    }
    return WrapCos(items.getArrayItem(index), DocumentOfCos(array));
}

void HostCos::ArrayPut(const CosObject& array, int index, const CosObject& value)
{
    m_documents.EnterService();
    QPDFObjectHandle items = Array(array);
    if (index < 0) {
        throw HostError(kHostErrorBadArgument, "An array index below 0 cannot be written.");
    }
    CheckSameDocument(array, value);
    // Such a box comes from the sharing in CopyToDocument. Writing into it would move the box of
    // the other pages that refer to it.
    if (m_documents.Scalars().IsSharedBox(items)) {
        throw HostError(kHostErrorBadArgument, "A box that pages share is not changed in place: set the box anew.");
    }
    // Fills the gap up to the index with nulls. Writing index 5 of an array of 2 items adds nulls
    // at 2, 3 and 4; the length is then 5, so the value is appended and the array ends with 6
    // items.
    while (items.getArrayNItems() < index) {
        items.appendItem(QPDFObjectHandle::newNull());
    }
    if (index == items.getArrayNItems()) {
        items.appendItem(UnwrapCos(value));
    } else {
        items.setArrayItem(index, UnwrapCos(value));
    }
    Changed(array);
}

CosObject HostCos::StreamDictionary(const CosObject& stream)
{
    m_documents.EnterService();
    // This is the stream's own dictionary and not a copy: a DictionaryPut on it changes the
    // stream.
    return WrapCos(Stream(stream).getDict(), DocumentOfCos(stream));
}

std::string HostCos::StreamData(const CosObject& stream, bool decoded)
{
    m_documents.EnterService();
    QPDFObjectHandle source = Stream(stream);
    return CallPdfLibrary("The data of a PDF stream cannot be read", [&] {
        // The generalized level undoes general filters such as Flate, LZW and the ASCII ones, but
        // not image codecs such as DCT, for which the library throws. Undecoded data is returned
        // with its filters still applied.
        return BufferText(decoded ? source.getStreamData(qpdf_dl_generalized) : source.getRawStreamData());
    });
}

CosObject HostCos::CopyToDocument(const CosObject& object, Document target)
{
    m_documents.EnterService();
    QPDF& pdf = *m_documents.Of(target).pdf;
    QPDFObjectHandle source = UnwrapCos(object);
    return CallPdfLibrary("A PDF object cannot be copied", [&] {
        // An object that already lives in the target is handed back as it is, with no copy and no
        // change reported.
        if (source.isIndirect() && source.getOwningQPDF() == &pdf) {
            return WrapCos(source, target);
        }
        // A direct box becomes the one that every box of its values shares.
        QPDFObjectHandle copy = source.isIndirect() ? CopyForeign(source, pdf) : m_documents.Scalars().ShareBox(source);
        // An empty handle means that ShareBox did not take the object as a box. CopyForeign does
        // not return one, so only direct objects get here.
        if (!copy.isInitialized()) {
            copy = CopyDirect(source, pdf);
        }
        m_documents.MarkChanged({kNotifyObjectDidChange, target, Page(), WrapCos(copy, target)});
        return WrapCos(copy, target);
    });
}

CosObject HostCos::DocumentCatalog(Document document)
{
    m_documents.EnterService();
    return WrapCos(m_documents.Of(document).pdf->getRoot(), document);
}

CosObject HostCos::DocumentTrailer(Document document)
{
    m_documents.EnterService();
    return WrapCos(m_documents.Of(document).pdf->getTrailer(), document);
}

QPDFObjectHandle HostCos::Dictionary(const CosObject& object)
{
    QPDFObjectHandle value = UnwrapCos(object);
    // A stream is not accepted as a dictionary: its entries are reached through StreamDictionary.
    if (!value.isDictionary()) {
        throw WrongType("a dictionary");
    }
    return value;
}

QPDFObjectHandle HostCos::Array(const CosObject& object)
{
    QPDFObjectHandle value = UnwrapCos(object);
    if (!value.isArray()) {
        throw WrongType("an array");
    }
    return value;
}

QPDFObjectHandle HostCos::Stream(const CosObject& object)
{
    QPDFObjectHandle value = UnwrapCos(object);
    if (!value.isStream()) {
        throw WrongType("a stream");
    }
    return value;
}

void HostCos::CheckSameDocument(const CosObject& container, const CosObject& value)
{
    QPDFObjectHandle item = UnwrapCos(value);
    const Document owner = DocumentOfCos(container);
    // Direct values have no owner to compare. A container without a document, or whose document is
    // closed, gives nothing to compare with either, so these cases pass.
    if (!item.isIndirect() || !owner || !m_documents.IsOpen(owner)) {
        return;
    }
    if (item.getOwningQPDF() != m_documents.Of(owner).pdf.get()) {
        throw HostError(kHostErrorBadArgument,
                        "A PDF object of another document must be copied before it is put into this one.");
    }
}

// The PDF library copies no node of the page tree: it answers an empty handle, and keeps that
// answer for every later copy from the same document that refers to the node, which leaves
// empty entries in the target that crash it when it is closed. Such a node copies as null,
// as the library does where a copy reaches one from inside.
QPDFObjectHandle HostCos::CopyForeign(QPDFObjectHandle object, QPDF& target)
{
    if (object.isPagesObject()) {
        return QPDFObjectHandle::newNull();
    }
    // Copies the object with what it refers to. The library remembers what it copied, so a second
    // copy of the same object gives the same object in the target.
    QPDFObjectHandle copy = target.copyForeignObject(object);
    return copy.isInitialized() ? copy : QPDFObjectHandle::newNull();
}

// Rebuilds a direct object level by level, because the library's foreign copy accepts indirect
// objects only. From [5 0 R 7] comes a new array with the target's copy of object 5 and the number
// 7. The recursion stops at an indirect reference, so a cycle that runs through one does not loop
// here.
QPDFObjectHandle HostCos::CopyDirect(QPDFObjectHandle object, QPDF& target)
{
    if (object.isIndirect()) {
        return CopyForeign(object, target);
    }
    if (object.isArray()) {
        QPDFObjectHandle copy = QPDFObjectHandle::newArray();
        for (int i = 0; i < object.getArrayNItems(); ++i) {
            copy.appendItem(CopyDirect(object.getArrayItem(i), target));
        }
        return copy;
    }
    if (object.isDictionary()) {
        QPDFObjectHandle copy = QPDFObjectHandle::newDictionary();
        for (const std::string& key : object.getKeys()) {
            copy.replaceKey(key, CopyDirect(object.getKey(key), target));
        }
        return copy;
    }
    // What is neither a container nor a scalar has no direct copy and becomes null.
    return object.isScalar() ? m_documents.Scalars().Share(object) : QPDFObjectHandle::newNull();
}

void HostCos::Changed(const CosObject& object)
{
    const Document document = DocumentOfCos(object);
    // An object that belongs to no document has nobody to notify.
    if (document) {
        m_documents.MarkChanged({kNotifyObjectDidChange, document, Page(), object});
    }
}
