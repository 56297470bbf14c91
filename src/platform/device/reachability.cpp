#include "platform/device/reachability.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace device {

namespace {
bool ReadAll(const char* path, std::string& out) {
    std::ifstream in(path);
    if (!in) return false;
    std::stringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}
}  // namespace

// /proc/net/route: a header line, then "Iface Destination Gateway Flags ..." with hex numbers;
// the default route has destination 00000000 and the "up" flag (bit 0).
bool HasDefaultRouteIpv4(const char* table) {
    std::istringstream in(table);
    std::string line;
    std::getline(in, line);  // header
    while (std::getline(in, line)) {
        std::istringstream ls(line);
        std::string iface, dest, gateway, flags;
        if (!(ls >> iface >> dest >> gateway >> flags)) continue;
        if (iface == "lo" || dest != "00000000") continue;
        if (std::strtoul(flags.c_str(), nullptr, 16) & 1u) return true;
    }
    return false;
}

// /proc/net/ipv6_route: "dest destLen src srcLen nextHop metric refCnt use flags iface", no header;
// the default route is ::/0.
bool HasDefaultRouteIpv6(const char* table) {
    std::istringstream in(table);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream ls(line);
        std::string dest, destLen, src, srcLen, nextHop, metric, refCnt, use, flags, iface;
        if (!(ls >> dest >> destLen >> src >> srcLen >> nextHop >> metric >> refCnt >> use >> flags >> iface))
            continue;
        if (iface == "lo" || destLen != "00" || dest != std::string(32, '0')) continue;
        if (std::strtoul(flags.c_str(), nullptr, 16) & 1u) return true;
    }
    return false;
}

NetworkReachability SystemReachability::internetReachability() const {
    if (offline_) return NetworkReachability::NotReachable;
    std::string v4, v6;
    const bool haveV4 = ReadAll("/proc/net/route", v4);
    const bool haveV6 = ReadAll("/proc/net/ipv6_route", v6);
    if (!haveV4 && !haveV6) return NetworkReachability::ReachableViaLocalAreaNetwork;
    if ((haveV4 && HasDefaultRouteIpv4(v4.c_str())) || (haveV6 && HasDefaultRouteIpv6(v6.c_str())))
        return NetworkReachability::ReachableViaLocalAreaNetwork;
    return NetworkReachability::NotReachable;
}

}  // namespace device
