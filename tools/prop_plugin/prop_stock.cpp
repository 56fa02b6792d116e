/*
 * Keeps one count per prop, indexed as in the catalogue and starting at each prop's start stock.
 * Take lowers a count by one only while it is above zero. Add raises a count but never beyond
 * MostOfAProp.
 */
#include "prop_stock.h"

#include <algorithm>

PropStock::PropStock()
{
    for (int i = 0; i < prop_catalogue::PropCount; ++i)
        m_counts[i] = prop_catalogue::StartStock(prop_catalogue::PropAt(i));
}

int PropStock::Count(int16_t prop) const
{
    return prop_catalogue::IsKnown(prop) ? m_counts[prop_catalogue::IndexOf(prop)] : 0;
}

bool PropStock::Take(int16_t prop)
{
    if (Count(prop) <= 0)
        return false;
    --m_counts[prop_catalogue::IndexOf(prop)];
    return true;
}

void PropStock::Add(int16_t prop, int count)
{
    if (!prop_catalogue::IsKnown(prop) || count <= 0)
        return;
    int& held = m_counts[prop_catalogue::IndexOf(prop)];
    // The count is clamped before it is added, so the sum cannot overflow: 9990 held plus 50 gives
    // 9999.
    held = std::min(MostOfAProp, held + std::min(count, MostOfAProp));
}
