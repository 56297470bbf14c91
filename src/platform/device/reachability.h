#pragma once
// Whether the device can reach the internet, as the ad flow asks before it shows an ad.
//
// On the desktop "reachable" means the machine has a default route (IPv4 or IPv6) in the kernel's
// routing table; where that table cannot be read (another OS), it counts as reachable. `offline`
// (the game's --offline option) overrides the check, so the no-network paths can be played on a
// connected machine.
namespace device {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class Reachability {
  public:
    virtual ~Reachability() = default;
    virtual NetworkReachability internetReachability() const = 0;
    bool reachable() const { return internetReachability() != NetworkReachability::NotReachable; }
};

// The machine's own routing table, unless forced offline.
class SystemReachability final : public Reachability {
  public:
    explicit SystemReachability(bool offline = false) : offline_(offline) {}
    NetworkReachability internetReachability() const override;
    void SetOffline(bool offline) { offline_ = offline; }

  private:
    bool offline_;
};

// A value set by hand: tests, and builds that have no way to ask.
class FixedReachability final : public Reachability {
  public:
    explicit FixedReachability(NetworkReachability value = NetworkReachability::ReachableViaLocalAreaNetwork)
        : value_(value) {}
    NetworkReachability internetReachability() const override { return value_; }
    void Set(NetworkReachability value) { value_ = value; }
    void SetOnline(bool online) {
        value_ =
            online ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
    }

  private:
    NetworkReachability value_;
};

// Whether a /proc/net/route or /proc/net/ipv6_route text holds a default route on an interface
// other than loopback. Exposed for the tests.
bool HasDefaultRouteIpv4(const char* routeTable);
bool HasDefaultRouteIpv6(const char* routeTable);

}  // namespace device
