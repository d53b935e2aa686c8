#include "platform/secret_store.h"

#include <libsecret/secret.h>

#include <cstdlib>
#include <filesystem>

namespace platform {
namespace {

// libsecret over the session's D-Bus. Without a session bus the library would
// try to start one, so it is asked only when a session bus is there.
class SecretServiceStore : public SecretStore {
public:
  bool Store(const std::string& account, const std::string& secret) override {
    if (!SessionBus()) return false;
    GError* error = nullptr;
    std::string label = "Lintora web login (" + account + ")";
    gboolean ok =
        secret_password_store_sync(Schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), secret.c_str(),
                                   nullptr, &error, "account", account.c_str(), nullptr);
    if (error) g_error_free(error);
    return ok && !error;
  }

  std::optional<std::string> Lookup(const std::string& account) override {
    if (!SessionBus()) return std::nullopt;
    GError* error = nullptr;
    gchar* found =
        secret_password_lookup_sync(Schema(), nullptr, &error, "account", account.c_str(), nullptr);
    if (error) {
      g_error_free(error);
      if (found) secret_password_free(found);
      return std::nullopt;
    }
    if (!found) return std::nullopt;
    std::string secret(found);
    secret_password_free(found);
    return secret;
  }

  bool Clear(const std::string& account) override {
    if (!SessionBus()) return false;
    GError* error = nullptr;
    secret_password_clear_sync(Schema(), nullptr, &error, "account", account.c_str(), nullptr);
    if (error) {
      g_error_free(error);
      return false;
    }
    return true;
  }

private:
  static const SecretSchema* Schema() {
    static SecretSchema* schema = secret_schema_new("uk.co.corvane.Lintora.WebLogin", SECRET_SCHEMA_NONE,
                                                    "account", SECRET_SCHEMA_ATTRIBUTE_STRING, nullptr);
    return schema;
  }

  static bool SessionBus() {
    if (const char* a = std::getenv("DBUS_SESSION_BUS_ADDRESS"); a && *a) return true;
    const char* run = std::getenv("XDG_RUNTIME_DIR");
    std::error_code ec;
    return run && *run && std::filesystem::exists(std::string(run) + "/bus", ec);
  }
};

SecretStore*& Installed() {
  static SecretStore* installed = nullptr;
  return installed;
}

}  // namespace

SecretStore& Secrets() {
  static SecretServiceStore desktop;
  return Installed() ? *Installed() : desktop;
}

void InstallSecretStore(SecretStore* store) { Installed() = store; }

MemorySecretStore::MemorySecretStore() : previous_(Installed()) { InstallSecretStore(this); }

MemorySecretStore::~MemorySecretStore() {
  if (Installed() == this) InstallSecretStore(previous_);
}

bool MemorySecretStore::Store(const std::string& account, const std::string& secret) {
  if (!available) return false;
  secrets[account] = secret;
  return true;
}

std::optional<std::string> MemorySecretStore::Lookup(const std::string& account) {
  if (!available) return std::nullopt;
  auto it = secrets.find(account);
  if (it == secrets.end()) return std::nullopt;
  return it->second;
}

bool MemorySecretStore::Clear(const std::string& account) {
  if (!available) return false;
  secrets.erase(account);
  return true;
}

}  // namespace platform
