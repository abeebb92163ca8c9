#pragma once
// The addresses this machine's interfaces carry: besides loopback and private ones, perhaps a public
// IPv4 address or a global IPv6 address, on which every service listening on all addresses answers.
// They change while the program runs (a new IPv6 address, a VPN), so they are read where they are
// used, each time. Used by the update merge and by the web view's proxy: Qt Core and POSIX only.
#include <QtGlobal>
#include <array>
#include <mutex>
#include <string_view>
#include <vector>

namespace dictionary {
// An address as the 16 bytes of IPv6; an IPv4 address as ::ffff:a.b.c.d.
using IpAddress = std::array<unsigned char, 16>;
IpAddress Ipv4Address(quint32 address);
// An IPv4 or IPv6 address in its usual text form (no zone); false where the text is none.
bool ParseIpAddress(std::string_view text, IpAddress* address);

class MachineAddresses {
 public:
  MachineAddresses() = default;
  explicit MachineAddresses(std::vector<IpAddress> addresses);
  // The addresses of every interface now (up or down, IPv4 and IPv6), and those the seams add.
  static MachineAddresses Read();
  // Whether an address is one of them. An IPv4 address inside an IPv6 one (mapped ::ffff:a.b.c.d,
  // compatible ::a.b.c.d, NAT64 64:ff9b::a.b.c.d) is taken as that IPv4 address, on both sides.
  bool Contains(const IpAddress& address) const;
  bool empty() const { return addresses_.empty(); }

 private:
  std::vector<IpAddress> addresses_;  // IPv4 inside IPv6 as ::ffff:a.b.c.d, sorted, unique
};

// Test seams of the hosts library, one set for the process. The web view's proxy reads them on
// its own thread, so they are changed and read under a lock.
class HostSeams {
 public:
  // Counts an address (IPv4 or IPv6 text) as one an interface of this machine carries; false
  // where the text is no address.
  bool AddMachineAddress(std::string_view text);
  std::vector<IpAddress> AddedAddresses() const;
  void Reset();

 private:
  mutable std::mutex mutex_;
  std::vector<IpAddress> machineAddresses_;
};
HostSeams& hostSeams();
}  // namespace dictionary
