#pragma once

#include <QByteArray>
#include <array>
#include <cstddef>

namespace preview {

// Texts made once for the few keys a report meets again on every page (positions, sizes).
// Open addressing with the caller's hash; past three quarters full, a text is made anew each
// time and stays valid for the next few calls only, so a free slot is always near.
template <typename Key, size_t Slots> class KeptTexts {
public:
    template <typename Make> const QByteArray& Get(const Key& key, size_t hash, Make make) {
        for (size_t i = hash % Slots;; i = (i + 1) % Slots) {
            Slot& slot = m_slots[i];
            if (slot.used && slot.key == key)
                return slot.text;
            if (slot.used)
                continue;
            if (m_kept >= Slots * 3 / 4) {
                QByteArray& spare = m_spares[m_nextSpare++ % m_spares.size()];
                spare = make();
                return spare;
            }
            ++m_kept;
            slot = Slot{true, key, make()};
            return slot.text;
        }
    }

private:
    struct Slot {
        bool used = false;
        Key key{};
        QByteArray text;
    };
    std::array<Slot, Slots> m_slots;
    size_t m_kept = 0;
    std::array<QByteArray, 8> m_spares;
    size_t m_nextSpare = 0;
};

} // namespace preview
