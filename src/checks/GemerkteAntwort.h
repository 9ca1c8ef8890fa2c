#pragma once
// A check's answer kept with a byte copy of the records it reads, worked out again only when
// some byte of them has changed. The records are named whole, not field by field, so a field
// the check comes to read later is compared as well; bytes that differ without a value
// differing (padding, a negative zero) only cost a needless recomputation.

#include <cstddef>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

class GemerkteAntwort {
public:
    struct Teil {
        const void* daten;
        std::size_t laenge;
    };
    template <typename Record>
    static Teil ganz(const Record& record)
    {
        return {&record, sizeof record};
    }

    GemerkteAntwort(std::initializer_list<Teil> teile, std::function<bool()> pruefung)
        : m_teile(teile), m_pruefung(std::move(pruefung))
    {
    }

    bool operator()()
    {
        if (!gleich()) {
            m_stand.clear();
            for (const Teil& t : m_teile) {
                const auto* von = static_cast<const unsigned char*>(t.daten);
                m_stand.insert(m_stand.end(), von, von + t.laenge);
            }
            m_ergebnis = m_pruefung();
            m_gemerkt = true;
        }
        return m_ergebnis;
    }

private:
    bool gleich() const
    {
        if (!m_gemerkt)
            return false;
        std::size_t an = 0;
        for (const Teil& t : m_teile) {
            if (std::memcmp(m_stand.data() + an, t.daten, t.laenge) != 0)
                return false;
            an += t.laenge;
        }
        return true;
    }

    std::vector<Teil> m_teile;
    std::function<bool()> m_pruefung;
    std::vector<unsigned char> m_stand;
    bool m_ergebnis = false;
    bool m_gemerkt = false;
};
