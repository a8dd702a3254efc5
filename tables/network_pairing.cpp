// SPDX-License-Identifier: MIT
#include "tables/network_pairing.h"

#include <QMap>

namespace tables
{

// Pairs in three passes, each working on what the earlier ones left: external numbers, recorded
// copies, then the single network left on both sides of an element. match may hold pairs even when
// ambiguous is filled, so ambiguous has to be checked first.
NetworkPairing PairNetworks(const NetworkPairingInput& in)
{
    NetworkPairing out;
    const int sources = int(in.source.size());
    const int targets = int(in.target.size());
    out.match.assign(size_t(sources), 0);
    QHash<QString, int> targetRow;
    // Walked backwards because insert overwrites: for a number found in rows 2 and 5, row 2
    // remains.
    for (int t = targets; t >= 1; --t)
        targetRow.insert(in.target[size_t(t - 1)].number, t);
    std::vector<char> taken(size_t(targets) + 1, 0);
    const auto external = [&](const PairingNetwork& n) { return in.externalTypes.contains(n.type.toUpper()); };
    const auto take = [&](int s, const QString& number) {
        // An unknown number gives 0, which is free to mean "none" because target rows count from
        // 1. A target already taken is not given to a second source.
        const int t = targetRow.value(number);
        if (t == 0 || taken[size_t(t)])
            return;
        out.match[size_t(s)] = t;
        taken[size_t(t)] = 1;
    };
    // An external number names the same network in every system.
    for (int s = 0; s < sources; ++s)
        if (external(in.source[size_t(s)]))
            take(s, in.source[size_t(s)].number);
    // A recorded target that is gone or taken leaves the source to the pass by element.
    for (int s = 0; s < sources; ++s)
        if (!out.match[size_t(s)] && !external(in.source[size_t(s)]))
            if (const auto r = in.recorded.constFind(in.source[size_t(s)].number); r != in.recorded.cend())
                take(s, r.value());

    // What is left of internal numbering, by element; QMap so that the ambiguous elements come sorted.
    QMap<QString, std::pair<std::vector<int>, std::vector<int>>> left;
    for (int s = 0; s < sources; ++s)
        if (!out.match[size_t(s)] && !external(in.source[size_t(s)]))
            left[in.source[size_t(s)].element].first.push_back(s);
    for (int t = 1; t <= targets; ++t)
        if (!taken[size_t(t)] && !external(in.target[size_t(t - 1)]))
            left[in.target[size_t(t - 1)].element].second.push_back(t);
    for (auto e = left.cbegin(); e != left.cend(); ++e) {
        const auto& [s, t] = e.value();
        if (s.empty() || t.empty())
            continue; // created, or left as they are
        if (s.size() == 1 && t.size() == 1) {
            out.match[size_t(s.front())] = t.front();
            taken[size_t(t.front())] = 1;
            out.byPlace.push_back(s.front());
        } else {
            out.ambiguous << e.key();
        }
    }
    // Targets under an ambiguous element are listed here too.
    for (int t = 1; t <= targets; ++t)
        if (!taken[size_t(t)])
            out.unpaired.push_back(t);
    return out;
}

} // namespace tables
