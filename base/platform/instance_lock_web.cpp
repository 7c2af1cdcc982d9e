#include "base/platform/instance_lock.h"

namespace platform {

// A page has no lock to take: a second tab is a second game, with the same
// record in the browser's storage. Each save replaces the file whole, so the
// tab that saves last is the record the next load shows.
std::unique_ptr<InstanceLock> InstanceLock::Acquire(const std::string&, Result& result) {
  result = Result::Acquired;
  return nullptr;
}

InstanceLock::~InstanceLock() = default;

}  // namespace platform
