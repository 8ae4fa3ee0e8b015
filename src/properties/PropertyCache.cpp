/*
 * Keeps property values for a limited number of temperatures, so that asking again at the same T
 * skips the arithmetic. At finds or prepares the slot of a temperature; the slot computes a value
 * from its owner's table and marks it as present in a bit mask. Reference integrals and reaction
 * constants do not depend on the slot's temperature and are kept once for the whole cache.
 */
#include "properties/PropertyCache.h"
#include <bit>

namespace korvix {

namespace {

// One bit for each index: table rows 0..22 fit into the 32 bits.
void Mark(std::uint32_t& mask, int i) { mask |= 1u << i; }

}  // namespace

PropertyCache::AtTemperature& PropertyCache::At(double T)
{
    // Comparing bit patterns makes the match exact: temperatures that differ in the last bit get
    // separate slots, and a NaN finds its own slot again.
    const std::uint64_t key = std::bit_cast<std::uint64_t>(T);
    ++m_clock;
    // Most calls ask for one of the two temperatures asked last (one stream after another, or
    // the two ends of an interval).
    for (AtTemperature* recent : m_recent)
        if (recent && recent->m_key == key) {
            recent->m_lastUse = m_clock;
            return Remember(*recent);
        }
    for (int i = 0; i < m_used; ++i) {
        AtTemperature& slot = m_slots[static_cast<std::size_t>(i)];
        if (slot.m_key == key) {
            slot.m_lastUse = m_clock;
            return Remember(slot);
        }
    }
    AtTemperature* slot = nullptr;
    if (m_used < SlotCount) {
        slot = &m_slots[static_cast<std::size_t>(m_used++)];
    } else {
        // With all slots taken, the one unused for longest is given to the new temperature. A
        // reference obtained earlier to that slot then describes the new T.
        slot = &m_slots[0];
        for (AtTemperature& s : m_slots)
            if (s.m_lastUse < slot->m_lastUse) slot = &s;
    }
    slot->m_owner = this;
    slot->m_key = key;
    slot->m_lastUse = m_clock;
    slot->m_T = T;
    // Clearing the masks is enough; the old numbers stay in the arrays but no longer count as
    // present.
    slot->m_hasEnthalpy = slot->m_hasCp = slot->m_hasKp = slot->m_hasCpdT = slot->m_hasCpdivTdT = 0;
    return Remember(*slot);
}

PropertyCache::AtTemperature& PropertyCache::Remember(AtTemperature& slot)
{
    // Without this test, repeating the newest temperature would fill both entries with one slot
    // and push out the other.
    if (m_recent[0] != &slot) {
        m_recent[1] = m_recent[0];
        m_recent[0] = &slot;
    }
    return slot;
}

double PropertyCache::CpdTRef(int row)
{
    auto& kept = m_cpdTRef[static_cast<std::size_t>(row)];
    if (!kept) kept = CpdT(m_data, row, TRef);
    return *kept;
}

const ReactionConstants& PropertyCache::Reaction(int ReacNr)
{
    auto& kept = m_reactions[static_cast<std::size_t>(ReacNr)];
    if (!kept) kept = MakeReactionConstants(m_data, ReacNr);
    return *kept;
}

double PropertyCache::AtTemperature::NewEnthalpy(int row)
{
    // Stored by table row, so water vapour (18) and liquid water (22) keep separate values at one
    // temperature.
    m_enthalpy[static_cast<std::size_t>(row)] = RowEnthalpy(m_owner->m_data, row, m_T, m_owner->CpdTRef(row));
    Mark(m_hasEnthalpy, row);
    return m_enthalpy[static_cast<std::size_t>(row)];
}

double PropertyCache::AtTemperature::NewCp(int Comp)
{
    m_cp[static_cast<std::size_t>(Comp)] = korvix::Cp(m_owner->m_data, Comp, m_T);
    Mark(m_hasCp, Comp);
    return m_cp[static_cast<std::size_t>(Comp)];
}

double PropertyCache::AtTemperature::NewCpdT(int Comp)
{
    m_cpdT[static_cast<std::size_t>(Comp)] = korvix::CpdT(m_owner->m_data, Comp, m_T);
    Mark(m_hasCpdT, Comp);
    return m_cpdT[static_cast<std::size_t>(Comp)];
}

double PropertyCache::AtTemperature::NewCpdivTdT(int Comp)
{
    m_cpdivTdT[static_cast<std::size_t>(Comp)] = korvix::CpdivTdT(m_owner->m_data, Comp, m_T);
    Mark(m_hasCpdivTdT, Comp);
    return m_cpdivTdT[static_cast<std::size_t>(Comp)];
}

double PropertyCache::AtTemperature::Kp(int ReacNr)
{
    // Numbers outside 1..5 bypass the arrays and get the NaN of the uncached function.
    if (ReacNr < 1 || ReacNr > 5) return korvix::Kp(m_owner->m_data, ReacNr, m_T);
    if (!Has(m_hasKp, ReacNr)) {
        m_kp[static_cast<std::size_t>(ReacNr)] = korvix::Kp(m_owner->Reaction(ReacNr), m_T);
        Mark(m_hasKp, ReacNr);
    }
    return m_kp[static_cast<std::size_t>(ReacNr)];
}

}  // namespace korvix
