/*
 * Keeps one secret per account, either in the desktop's store through libsecret or in a map in
 * memory. Secrets() picks the store at each call: the installed one if there is one, else a single
 * desktop store. The desktop store first checks for a session bus, then loads the library once and
 * calls it through a table of function pointers; when either is missing, its methods report
 * failure or no secret. Installed stores are held by plain pointer, so they must outlive their
 * installation.
 */
#include "platform/secret_store.h"

#include <dlfcn.h>
#include <libsecret/secret.h>

#include <cstdlib>
#include <filesystem>

namespace platform {
namespace {

// libsecret, loaded when a secret is first asked for: linked to the program it
// would be loaded, with its own libraries, at every start.
struct SecretLibrary {
  // Typed from the library's own header, so calls through the pointers are checked by the compiler
  // without linking to the library.
  decltype(&secret_schema_new) SchemaNew = nullptr;
  decltype(&secret_password_store_sync) StoreSync = nullptr;
  decltype(&secret_password_lookup_sync) LookupSync = nullptr;
  decltype(&secret_password_clear_sync) ClearSync = nullptr;
  decltype(&secret_password_free) Free = nullptr;

  // The library's functions, or nullptr where it is not installed.
  static const SecretLibrary* Get() {
    // Runs once, and a failure is remembered as well: a library installed while the program runs
    // is found only after a restart.
    static const SecretLibrary* loaded = []() -> const SecretLibrary* {
      void* lib = dlopen("libsecret-1.so.0", RTLD_NOW | RTLD_LOCAL);
      if (!lib) return nullptr;
      static SecretLibrary l;
      l.SchemaNew = reinterpret_cast<decltype(l.SchemaNew)>(dlsym(lib, "secret_schema_new"));
      l.StoreSync = reinterpret_cast<decltype(l.StoreSync)>(dlsym(lib, "secret_password_store_sync"));
      l.LookupSync = reinterpret_cast<decltype(l.LookupSync)>(dlsym(lib, "secret_password_lookup_sync"));
      l.ClearSync = reinterpret_cast<decltype(l.ClearSync)>(dlsym(lib, "secret_password_clear_sync"));
      l.Free = reinterpret_cast<decltype(l.Free)>(dlsym(lib, "secret_password_free"));
      // All or nothing, so callers need to test only the table pointer and not each function.
      if (!l.SchemaNew || !l.StoreSync || !l.LookupSync || !l.ClearSync || !l.Free) return nullptr;
      return &l;
    }();
    return loaded;
  }
};

// libsecret over the session's D-Bus. Without a session bus the library would
// try to start one, so it is asked only when a session bus is there.
class SecretServiceStore : public SecretStore {
public:
  bool Store(const std::string& account, const std::string& secret) override {
    const SecretLibrary* lib = Library();
    if (!lib) return false;
    GError* error = nullptr;
    std::string label = "Lintora web login (" + account + ")";
    // The attribute list is name and value pairs ended by nullptr. The call blocks until the
    // service answers, which can include the user unlocking the keyring.
    gboolean ok = lib->StoreSync(Schema(*lib), SECRET_COLLECTION_DEFAULT, label.c_str(), secret.c_str(),
                                 nullptr, &error, "account", account.c_str(), nullptr);
    if (error) g_error_free(error);
    return ok && !error;
  }

  std::optional<std::string> Lookup(const std::string& account) override {
    const SecretLibrary* lib = Library();
    if (!lib) return std::nullopt;
    GError* error = nullptr;
    gchar* found = lib->LookupSync(Schema(*lib), nullptr, &error, "account", account.c_str(), nullptr);
    if (error) {
      g_error_free(error);
      if (found) lib->Free(found);
      return std::nullopt;
    }
    if (!found) return std::nullopt;
    std::string secret(found);
    // The library's memory goes back through its own free function, once the text has been copied.
    lib->Free(found);
    return secret;
  }

  bool Clear(const std::string& account) override {
    const SecretLibrary* lib = Library();
    if (!lib) return false;
    GError* error = nullptr;
    // The result is left unread because it is also false when nothing matched; only an error
    // counts as failure, so clearing an unknown account succeeds.
    lib->ClearSync(Schema(*lib), nullptr, &error, "account", account.c_str(), nullptr);
    if (error) {
      g_error_free(error);
      return false;
    }
    return true;
  }

private:
  // The library where a session bus is there to reach the store.
  static const SecretLibrary* Library() { return SessionBus() ? SecretLibrary::Get() : nullptr; }

  // Built at the first call and kept for the life of the process. The schema name takes part in
  // matching, so changing it, or the attribute name that the three calls pass, would hide secrets
  // already stored.
  static const SecretSchema* Schema(const SecretLibrary& Lib) {
    static SecretSchema* schema = Lib.SchemaNew("uk.co.corvane.Lintora.WebLogin", SECRET_SCHEMA_NONE,
                                                "account", SECRET_SCHEMA_ATTRIBUTE_STRING, nullptr);
    return schema;
  }

  // Asked anew at each call. Without the address variable, a runtime folder of /run/user/1000
  // means looking for /run/user/1000/bus; the error code overload makes a failed look count as no
  // bus instead of throwing.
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
  // Steps back only if this store is still the installed one, so a store installed later stays in
  // place.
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
