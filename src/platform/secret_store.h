#pragma once
// Passwords that the user asks the program to remember are kept in the
// desktop's secret store (the Secret Service, through libsecret), never in a
// settings file. Where no Secret Service is running, nothing is remembered.
// Tests install the in-memory store.

#include <map>
#include <optional>
#include <string>

namespace platform {

class SecretStore {
public:
  virtual ~SecretStore() = default;
  // False when the secret could not be stored (no service, refused, locked).
  virtual bool Store(const std::string& account, const std::string& secret) = 0;
  // Nothing when there is no secret for the account or no service.
  virtual std::optional<std::string> Lookup(const std::string& account) = 0;
  // True when no secret is left for the account.
  virtual bool Clear(const std::string& account) = 0;
};

// The installed store; without one, the Secret Service of the desktop session.
SecretStore& Secrets();
// Installs a store (not owned); nullptr restores the desktop's.
void InstallSecretStore(SecretStore* store);

// Keeps secrets in memory; installs itself for its lifetime (tests).
class MemorySecretStore : public SecretStore {
public:
  MemorySecretStore();
  ~MemorySecretStore() override;
  MemorySecretStore(const MemorySecretStore&) = delete;
  MemorySecretStore& operator=(const MemorySecretStore&) = delete;

  bool Store(const std::string& account, const std::string& secret) override;
  std::optional<std::string> Lookup(const std::string& account) override;
  bool Clear(const std::string& account) override;

  bool available = true;  // false behaves as a session without a Secret Service
  std::map<std::string, std::string> secrets;

private:
  SecretStore* previous_;
};

}  // namespace platform
