#pragma once
// Appends to a list through a small local buffer: callers write elements with plain stores and
// the list takes them in whole batches, instead of one capacity check (or one zero fill) each.

#include <cstddef>
#include <type_traits>
#include <vector>

namespace Cubrix {

template <class T>
class ListAppender {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_default_constructible_v<T>);

public:
    static constexpr size_t Capacity = 2048 / sizeof(T);

    explicit ListAppender(std::vector<T>& list) : m_List(&list) {}
    // Moves only: a copy would deliver the buffered elements twice.
    ListAppender(ListAppender&&) noexcept = default;
    ListAppender(const ListAppender&) = delete;
    ListAppender& operator=(const ListAppender&) = delete;

    // Room for `count` elements that the caller fills before the next call; they reach the list in order.
    T* Next(size_t count) {
        if (m_Used + count > Capacity) Flush();
        if (count > Capacity) {
            // Larger than the whole buffer: written in place in the list.
            m_List->resize(m_List->size() + count);
            return m_List->data() + m_List->size() - count;
        }
        T* at = m_Buffer + m_Used;
        m_Used += count;
        return at;
    }

    // Must run before the list is read.
    void Flush() {
        m_List->insert(m_List->end(), m_Buffer, m_Buffer + m_Used);
        m_Used = 0;
    }

private:
    std::vector<T>* m_List;
    size_t m_Used = 0;
    T m_Buffer[Capacity];
};

}  // namespace Cubrix
