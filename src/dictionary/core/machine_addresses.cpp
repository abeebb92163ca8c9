/*
 * Gathers the addresses this machine's interfaces carry, plus any the process-wide test seams add,
 * into a sorted set of 16-byte addresses that can be searched. Every IPv4 address is held as
 * ::ffff:a.b.c.d, and the IPv6 forms that carry an IPv4 address are rewritten to that form both
 * when the set is built and when it is searched, so both sides compare equal. The seams' list sits
 * behind a mutex, so another thread may add to it while Read copies it.
 */
#include "dictionary/core/machine_addresses.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace dictionary {
namespace {
// The IPv4 address inside an IPv6 one as ::ffff:a.b.c.d; any other address as it is.
IpAddress unwrapped(IpAddress a) {
  // Only four bytes are given; the other eight are zero, so this is the 64:ff9b:: prefix.
  static constexpr unsigned char kNat64[12] = {0, 0x64, 0xff, 0x9b};
  const bool zeroPrefix = std::all_of(a.begin(), a.begin() + 10, [](unsigned char x) { return x == 0; });
  const bool compatible = zeroPrefix && a[10] == 0 && a[11] == 0;
  if (compatible || std::equal(a.begin(), a.begin() + 12, kNat64)) {
    // Bytes 12 to 15 stay, so 64:ff9b::c0a8:101 becomes ::ffff:192.168.1.1.
    std::fill(a.begin(), a.begin() + 10, 0);
    a[10] = a[11] = 0xff;
  }
  return a;
}
}  // namespace

IpAddress Ipv4Address(quint32 address) {
  IpAddress a{};
  a[10] = a[11] = 0xff;
  // The value-initialised bytes 0 to 9 stay zero; the octets go in big-endian order, so 0x7f000001
  // becomes ::ffff:127.0.0.1.
  a[12] = uchar(address >> 24);
  a[13] = uchar(address >> 16);
  a[14] = uchar(address >> 8);
  a[15] = uchar(address);
  return a;
}

bool ParseIpAddress(std::string_view text, IpAddress* address) {
  const std::string s(text);
  unsigned char b[16];
  if (::inet_pton(AF_INET, s.c_str(), b) == 1) {
    *address = Ipv4Address(quint32(b[0]) << 24 | quint32(b[1]) << 16 | quint32(b[2]) << 8 | b[3]);
    return true;
  }
  // Where neither form parses, `address` is left as it was.
  if (::inet_pton(AF_INET6, s.c_str(), b) != 1) return false;
  std::copy(b, b + 16, address->begin());
  return true;
}

MachineAddresses::MachineAddresses(std::vector<IpAddress> addresses) : addresses_(std::move(addresses)) {
  // Unwrapping before the sort lets unique merge the forms of one IPv4 address and keeps the order
  // that Contains' binary search needs.
  for (IpAddress& a : addresses_) a = unwrapped(a);
  std::sort(addresses_.begin(), addresses_.end());
  addresses_.erase(std::unique(addresses_.begin(), addresses_.end()), addresses_.end());
}

MachineAddresses MachineAddresses::Read() {
  std::vector<IpAddress> addresses = hostSeams().AddedAddresses();
  ifaddrs* list = nullptr;
  // Where getifaddrs fails, only the seams' addresses are returned, with no error.
  if (::getifaddrs(&list) == 0) {
    for (const ifaddrs* i = list; i; i = i->ifa_next) {
      if (!i->ifa_addr) continue;
      if (i->ifa_addr->sa_family == AF_INET) {
        sockaddr_in in;
        // s_addr is in network order; ntohl gives the number Ipv4Address expects.
        std::memcpy(&in, i->ifa_addr, sizeof in);
        addresses.push_back(Ipv4Address(ntohl(in.sin_addr.s_addr)));
      } else if (i->ifa_addr->sa_family == AF_INET6) {
        sockaddr_in6 in6;
        std::memcpy(&in6, i->ifa_addr, sizeof in6);
        IpAddress a;
        std::memcpy(a.data(), &in6.sin6_addr, 16);
        addresses.push_back(a);
      }
    }
    ::freeifaddrs(list);
  }
  return MachineAddresses(std::move(addresses));
}

bool MachineAddresses::Contains(const IpAddress& address) const {
  return std::binary_search(addresses_.begin(), addresses_.end(), unwrapped(address));
}

bool HostSeams::AddMachineAddress(std::string_view text) {
  IpAddress a;
  if (!ParseIpAddress(text, &a)) return false;
  // The text is parsed before the lock is taken; only the push is guarded.
  const std::lock_guard lock(mutex_);
  machineAddresses_.push_back(a);
  return true;
}

std::vector<IpAddress> HostSeams::AddedAddresses() const {
  const std::lock_guard lock(mutex_);
  return machineAddresses_;
}

void HostSeams::Reset() {
  const std::lock_guard lock(mutex_);
  machineAddresses_.clear();
}

HostSeams& hostSeams() {
  static HostSeams seams;
  return seams;
}
}  // namespace dictionary
