/*
 * Declares the object services that let the plug-in read, build, change and copy PDF objects
 * without touching qpdf types. The class keeps no objects of its own: its only state is a
 * reference to the document table, which supplies the open documents, the shared scalars and the
 * change notices. The private helpers turn a CosObject into a checked qpdf handle, guard against
 * mixing documents and do the copying.
 */
#pragma once

#include <functional>
#include <map>
#include <memory>

#include "platform/pdfhost/documenttable.h"
#include "platform/pdfhost/hostapi.h"

// The host's low-level object services over the documents of the table.
class HostCos : public CosServices {
public:
    explicit HostCos(DocumentTable& documents) : m_documents(documents) {}

    bool IsSameObject(const CosObject& a, const CosObject& b) override;
    CosType TypeOf(const CosObject& object) override;
    bool IsIndirect(const CosObject& object) override;
    Document DocumentOf(const CosObject& object) override;
    // Gives an empty key for a direct object.
    CosObjectKey KeyOf(const CosObject& object) override;

    CosObject NewNull() override;
    CosObject NewInteger(long long value) override;
    CosObject NewReal(double value) override;
    CosObject NewBoolean(bool value) override;
    CosObject NewName(const std::string& name) override;
    CosObject NewString(const std::string& bytes) override;
    // The indirect flag decides whether the array gets its own object number, which other objects
    // can then refer to.
    CosObject NewArray(Document document, bool indirect) override;
    CosObject NewDictionary(Document document, bool indirect) override;
    // With dataIsEncoded the data must already fit the /Filter of the dictionary; without it the
    // filter entries are dropped.
    CosObject NewStream(Document document, const CosObject& dictionary, const std::string& data,
                        bool dataIsEncoded) override;

    long long IntegerValue(const CosObject& object) override;
    double NumberValue(const CosObject& object) override;
    bool BooleanValue(const CosObject& object) override;
    std::string NameValue(const CosObject& object) override;
    std::string StringValue(const CosObject& object) override;

    std::vector<std::string> DictionaryKeys(const CosObject& dictionary) override;
    CosObject DictionaryGet(const CosObject& dictionary, const std::string& key) override;
    // A null value removes the key.
    void DictionaryPut(const CosObject& dictionary, const std::string& key, const CosObject& value) override;
    bool DictionaryKnown(const CosObject& dictionary, const std::string& key) override;

    int ArrayLength(const CosObject& array) override;
    // An index outside the array gives null instead of an error.
    CosObject ArrayGet(const CosObject& array, int index) override;
    // An index past the end makes the array grow, with nulls in the gap.
    void ArrayPut(const CosObject& array, int index, const CosObject& value) override;

    CosObject StreamDictionary(const CosObject& stream) override;
    std::string StreamData(const CosObject& stream, bool decoded) override;
    CosObject NewStreamWithDataOf(Document document, const CosObject& dictionary, const CosObject& source) override;

    CosObject CopyToDocument(const CosObject& object, Document target) override;

    CosObject DocumentCatalog(Document document) override;
    CosObject DocumentTrailer(Document document) override;

private:
    // These three throw HostError when the object is of another type.
    QPDFObjectHandle Dictionary(const CosObject& object);
    QPDFObjectHandle Array(const CosObject& object);
    QPDFObjectHandle Stream(const CosObject& object);
    // A new stream of the document with the entries of the dictionary and the data given.
    CosObject MakeStream(Document document, const CosObject& dictionary,
                         const std::function<void(QPDFObjectHandle&, QPDFObjectHandle, QPDFObjectHandle)>& fill);
    // Refuses an indirect object of another document: it must be copied first.
    void CheckSameDocument(const CosObject& container, const CosObject& value);
    // Takes indirect objects. CopyDirect takes both kinds and hands the indirect ones over to
    // this.
    QPDFObjectHandle CopyForeign(QPDFObjectHandle object, QPDF& target);
    QPDFObjectHandle CopyDirect(QPDFObjectHandle object, QPDF& target);
    void Changed(const CosObject& object);

    // Not owned: the table must outlive this object.
    DocumentTable& m_documents;
};

// Maps the library's object types to ours.
CosType CosTypeOf(QPDFObjectHandle object);
