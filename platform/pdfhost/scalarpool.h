#pragma once

#include <mutex>
#include <string>
#include <unordered_map>

#include <qpdf/QPDFObjectHandle.hh>

// Direct names, numbers and booleans shared by value. A large output holds the same few values
// in thousands of boxes, matrices and copied dictionaries, and each of the library's objects
// costs far more than its text. A scalar is never changed in place, so one object serves every
// container of every document; it is never made indirect (the library would turn every use of
// it into a reference). Written out, a shared value reads exactly as a new one would.
class ScalarPool {
public:
    // As the library's newReal(value, 6, true) writes it.
    QPDFObjectHandle Real(double value);
    QPDFObjectHandle Integer(long long value);
    // The name with its slash.
    QPDFObjectHandle Name(const std::string& name);
    // A new array of the four numbers, at the five decimals of the content's numbers: a box
    // set in the host's 1/65536 pt reads back as the same lengths.
    QPDFObjectHandle Rectangle(double left, double bottom, double right, double top);
    // The same numbers as one array that every box of those values shares: the sheets and forms
    // of a job are mostly of one size, and each array cost some 400 bytes. A shared box is never
    // changed in place; the object services refuse it.
    QPDFObjectHandle SharedRectangle(double left, double bottom, double right, double top);
    // A direct array of four numbers as the shared box of their values, each number as Share
    // writes it; an uninitialised handle for anything else.
    QPDFObjectHandle ShareBox(QPDFObjectHandle array);
    // Whether the array is one of the shared boxes.
    bool IsSharedBox(QPDFObjectHandle array) const;
    // A direct scalar of any document as the shared one of its value: strings and the
    // values beyond the pool's bound are copied. A real loses the zeros that end its
    // decimals ("419.530000" becomes "419.53"), which say nothing of its value.
    QPDFObjectHandle Share(QPDFObjectHandle scalar);

    std::size_t Size() const;

private:
    QPDFObjectHandle RealAt(double value, int places);
    // The key is the value's type letter and its written text.
    QPDFObjectHandle Find(const std::string& key, QPDFObjectHandle (*make)(const std::string&));
    // The shared box of the four shared numbers.
    QPDFObjectHandle FindBox(QPDFObjectHandle (&numbers)[4]);

    mutable std::mutex m_mutex;
    std::unordered_map<std::string, QPDFObjectHandle> m_values;
    // By the written text of their numbers.
    std::unordered_map<std::string, QPDFObjectHandle> m_boxes;
};
