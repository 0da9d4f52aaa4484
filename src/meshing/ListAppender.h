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

    explicit ListAppender(std::vector<T>& list) : m_list(&list) {}
    // Moves only: a copy would deliver the buffered elements twice.
    ListAppender(ListAppender&&) noexcept = default;
    ListAppender(const ListAppender&) = delete;
    ListAppender& operator=(const ListAppender&) = delete;

    // Room for `count` elements that the caller fills before the next call; they reach the list in order.
    T* Next(size_t count) {
        if (m_used + count > Capacity) Flush();
        if (count > Capacity) {
            // Larger than the whole buffer: written in place in the list.
            m_list->resize(m_list->size() + count);
            return m_list->data() + m_list->size() - count;
        }
        T* at = m_buffer + m_used;
        m_used += count;
        return at;
    }

    // Must run before the list is read.
    void Flush() {
        m_list->insert(m_list->end(), m_buffer, m_buffer + m_used);
        m_used = 0;
    }

private:
    std::vector<T>* m_list;
    size_t m_used = 0;
    T m_buffer[Capacity];
};

}  // namespace Cubrix
