/*
 * Hands out one library object for each distinct scalar, found under a text key of a type letter
 * and the written value. Boxes build on that: their four numbers are pooled first, then the array
 * is looked up by the numbers' joined text. One mutex guards both maps and is not recursive, so a
 * box's numbers have to be shared before FindBox takes it. Once a map is full, new values are
 * still made but no longer remembered.
 */
#include "platform/pdfhost/scalarpool.h"

#include <qpdf/QUtil.hh>

#include "platform/pdfhost/decimaltext.h"

namespace {

// Enough for every box, matrix and dictionary value a job repeats; unique values beyond it
// are made one by one, so the pool never grows with the document.
constexpr std::size_t kMaxValues = 16384;
constexpr std::size_t kMaxBoxes = 4096;

QPDFObjectHandle MakeReal(const std::string& key)
{
    // Drops the type letter: "r419.53" gives the real 419.53, its digits passed on as text.
    return QPDFObjectHandle::newReal(key.substr(1));
}

QPDFObjectHandle MakeInteger(const std::string& key)
{
    return QPDFObjectHandle::newInteger(QUtil::string_to_ll(key.c_str() + 1));
}

QPDFObjectHandle MakeName(const std::string& key)
{
    return QPDFObjectHandle::newName(key.substr(1));
}

QPDFObjectHandle MakeBoolean(const std::string& key)
{
    return QPDFObjectHandle::newBool(key == "btrue");
}

// The written numbers of the box, one space after each.
std::string BoxKey(QPDFObjectHandle (&numbers)[4])
{
    std::string key;
    // The space keeps neighbours apart, so 1 and 23 do not read like 12 and 3. The type letter is
    // absent here: an integer 612 and a real written "612" give the same key, and the box stored
    // first serves both.
    for (QPDFObjectHandle& number : numbers)
        key += number.unparse() + ' ';
    return key;
}

// A real's text without the zeros that end its decimals, nor a point left bare; a text that is
// not plain decimal digits is kept as it is.
std::string WithoutTrailingZeros(std::string text)
{
    // Without a point the zeros count: "100" must not become "1".
    if (text.find('.') == std::string::npos || text.find_first_not_of("+-.0123456789") != std::string::npos)
        return text;
    // Stops at the point at the latest, so the text cannot run empty here.
    while (text.back() == '0')
        text.pop_back();
    if (text.back() == '.')
        text.pop_back();
    // ".0" and "-.0" have lost all their digits by now.
    if (text.empty() || text == "-" || text == "+")
        return "0";
    return text;
}

} // namespace

QPDFObjectHandle ScalarPool::Find(const std::string& key, QPDFObjectHandle (*make)(const std::string&))
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto found = m_values.find(key);
    if (found != m_values.end())
        return found->second;
    // Made under the lock, so two threads cannot store different objects for one key; a make
    // function must not call back into the pool.
    QPDFObjectHandle value = make(key);
    if (m_values.size() < kMaxValues)
        m_values.emplace(key, value);
    return value;
}

QPDFObjectHandle ScalarPool::Real(double value)
{
    return RealAt(value, 6);
}

QPDFObjectHandle ScalarPool::RealAt(double value, int places)
{
    std::string key = "r";
    // The key holds the rounded text, so doubles that are written alike at this many places share
    // one object.
    AppendDecimal(key, value, places);
    return Find(key, &MakeReal);
}

QPDFObjectHandle ScalarPool::Integer(long long value)
{
    return Find("i" + std::to_string(value), &MakeInteger);
}

QPDFObjectHandle ScalarPool::Name(const std::string& name)
{
    return Find("n" + name, &MakeName);
}

QPDFObjectHandle ScalarPool::Rectangle(double left, double bottom, double right, double top)
{
    QPDFObjectHandle array = QPDFObjectHandle::newArray();
    // The array is new at each call, but its numbers are pooled objects.
    for (const double value : {left, bottom, right, top})
        array.appendItem(RealAt(value, 5));
    return array;
}

QPDFObjectHandle ScalarPool::SharedRectangle(double left, double bottom, double right, double top)
{
    return ShareBox(Rectangle(left, bottom, right, top));
}

QPDFObjectHandle ScalarPool::ShareBox(QPDFObjectHandle array)
{
    if (!array.isArray() || array.isIndirect() || array.getArrayNItems() != 4)
        return QPDFObjectHandle();
    QPDFObjectHandle numbers[4];
    for (int i = 0; i < 4; ++i) {
        QPDFObjectHandle item = array.getArrayItem(i);
        if (!item.isNumber() || item.isIndirect())
            return QPDFObjectHandle();
        numbers[i] = Share(item);
    }
    // Share has released the lock after each number, so FindBox can take it.
    return FindBox(numbers);
}

QPDFObjectHandle ScalarPool::FindBox(QPDFObjectHandle (&numbers)[4])
{
    const std::string key = BoxKey(numbers);
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto found = m_boxes.find(key);
    if (found != m_boxes.end())
        return found->second;
    // Built from the numbers, so the caller's own array never becomes the shared one.
    QPDFObjectHandle box = QPDFObjectHandle::newArray(std::vector<QPDFObjectHandle>(numbers, numbers + 4));
    if (m_boxes.size() < kMaxBoxes)
        m_boxes.emplace(key, box);
    return box;
}

bool ScalarPool::IsSharedBox(QPDFObjectHandle array) const
{
    if (!array.isArray() || array.isIndirect() || array.getArrayNItems() != 4)
        return false;
    QPDFObjectHandle numbers[4];
    for (int i = 0; i < 4; ++i)
        numbers[i] = array.getArrayItem(i);
    const std::string key = BoxKey(numbers);
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto found = m_boxes.find(key);
    // Equal numbers are not enough: it must be the very array in the map. A box made after the map
    // was full is therefore not counted as shared.
    return found != m_boxes.end() && found->second.isSameObjectAs(array);
}

QPDFObjectHandle ScalarPool::Share(QPDFObjectHandle scalar)
{
    switch (scalar.getTypeCode()) {
    case ::ot_integer: return Integer(scalar.getIntValue());
    // Works on the stored text rather than through a double, so no digits are rounded away.
    case ::ot_real: return Find("r" + WithoutTrailingZeros(scalar.getRealValue()), &MakeReal);
    case ::ot_name: return Name(scalar.getName());
    case ::ot_boolean: return Find(scalar.getBoolValue() ? "btrue" : "bfalse", &MakeBoolean);
    default: return scalar.shallowCopy();
    }
}

std::size_t ScalarPool::Size() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_values.size();
}
