// An owner of one reference to an XML document, element or collection: it releases what it holds
// when it goes, and a copy takes a reference of its own. Adopting a raw pointer takes over the
// reference that came with it, as every XML helper hands out one for the caller.
#pragma once

#include <utility>

template <class T> class XmlRef
{
public:
    XmlRef() = default;
    explicit XmlRef(T* p) : m_p(p) {}
    XmlRef(const XmlRef& o) : m_p(o.m_p)
    {
        if (m_p) m_p->AddRef();
    }
    XmlRef(XmlRef&& o) noexcept : m_p(std::exchange(o.m_p, nullptr)) {}
    ~XmlRef() { reset(); }
    XmlRef& operator=(XmlRef o) noexcept
    {
        std::swap(m_p, o.m_p);
        return *this;
    }

    // A new reference to p, for pointers whose reference belongs to someone else.
    static XmlRef Share(T* p)
    {
        if (p) p->AddRef();
        return XmlRef(p);
    }

    T* get() const { return m_p; }
    T* operator->() const { return m_p; }
    operator T*() const { return m_p; }
    explicit operator bool() const { return m_p != nullptr; }

    // Hands the reference to the caller.
    T* release() { return std::exchange(m_p, nullptr); }
    void reset(T* p = nullptr)
    {
        if (T* old = std::exchange(m_p, p)) old->Release();
    }
    // For out-parameters: drops what is held and gives the slot to fill.
    T** put()
    {
        reset();
        return &m_p;
    }

private:
    T* m_p = nullptr;
};
