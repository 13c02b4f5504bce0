/*
 * Keeps secret profile values in the user's keyring through libsecret, with a copy in memory for
 * the current run. Both are found by the profile root with its section, plus the entry. A write
 * changes the memory copy before the keyring; a read looks in memory first and asks the keyring
 * only when nothing is there. The libsecret calls are synchronous, so callers may block.
 */
#include "platform/mfc/ProfileSecret.h"

#include "platform/mfc/Profile.h"

#include <libsecret/secret.h>

#include <map>
#include <mutex>
#include <string>

namespace {

// One keyring item per profile value, found by the profile root with its section and the entry.
const SecretSchema kSchema = {"org.ostravel.ProfileSecret",
                              SECRET_SCHEMA_NONE,
                              {{"profile", SECRET_SCHEMA_ATTRIBUTE_STRING},
                               {"entry", SECRET_SCHEMA_ATTRIBUTE_STRING},
                               {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
                              0,
                              nullptr,
                              nullptr,
                              nullptr,
                              nullptr,
                              nullptr,
                              nullptr,
                              nullptr};

// Guards the map and is held across the keyring calls too, so another thread's read or write
// cannot fall between the two steps.
std::mutex g_mutex;
std::map<std::string, std::string> g_runSecrets;

std::string profileKey(LPCTSTR lpszSection)
{
    std::string key = ProfileGetRoot().GetString();
    key += "\\";
    key += lpszSection ? lpszSection : "";
    return key;
}

// The newline keeps profile and entry apart: "ab" with "c" and "a" with "bc" would otherwise share
// a key. A null entry counts as an empty one.
std::string memoryKey(const std::string& profile, LPCTSTR lpszEntry)
{
    return profile + "\n" + (lpszEntry ? lpszEntry : "");
}

} // namespace

bool ProfileSecretServiceAvailable()
{
    GError* error = nullptr;
    SecretService* service = secret_service_get_sync(SECRET_SERVICE_NONE, nullptr, &error);
    if (!service) {
        if (error) g_error_free(error);
        return false;
    }
    // A service object comes without a daemon behind it; asking for its collections reaches it.
    bool ok = secret_service_load_collections_sync(service, nullptr, &error);
    if (error) g_error_free(error);
    g_object_unref(service);
    return ok;
}

BOOL ProfileWriteSecret(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue)
{
    // Built before g_mutex is taken, so the lock inside ProfileGetRoot is not nested in it.
    const std::string profile = profileKey(lpszSection);
    const std::string entry = lpszEntry ? lpszEntry : "";
    const std::string value = lpszValue ? lpszValue : "";
    std::lock_guard<std::mutex> lock(g_mutex);
    GError* error = nullptr;
    if (value.empty()) {
        // The memory copy must go as well, or ProfileGetSecret would still find the old value
        // there.
        g_runSecrets.erase(memoryKey(profile, lpszEntry));
        secret_password_clear_sync(&kSchema, nullptr, &error, "profile", profile.c_str(), "entry", entry.c_str(),
                                   nullptr);
        if (error) g_error_free(error);
        return TRUE;
    }
    // Kept even if the keyring refuses the value: it then stays readable for this run, and FALSE
    // tells the caller that it was not stored.
    g_runSecrets[memoryKey(profile, lpszEntry)] = value;
    const std::string label = profile + " " + entry;
    gboolean stored =
        secret_password_store_sync(&kSchema, SECRET_COLLECTION_DEFAULT, label.c_str(), value.c_str(), nullptr, &error,
                                   "profile", profile.c_str(), "entry", entry.c_str(), nullptr);
    if (error) g_error_free(error);
    return stored ? TRUE : FALSE;
}

CString ProfileGetSecret(LPCTSTR lpszSection, LPCTSTR lpszEntry)
{
    const std::string profile = profileKey(lpszSection);
    const std::string entry = lpszEntry ? lpszEntry : "";
    std::lock_guard<std::mutex> lock(g_mutex);
    if (auto it = g_runSecrets.find(memoryKey(profile, lpszEntry)); it != g_runSecrets.end())
        return CString(it->second.c_str());
    GError* error = nullptr;
    // What the keyring returns is not added to the map, so later reads ask it again.
    gchar* secret = secret_password_lookup_sync(&kSchema, nullptr, &error, "profile", profile.c_str(), "entry",
                                                entry.c_str(), nullptr);
    if (error) g_error_free(error);
    if (!secret) return CString();
    CString result(secret);
    // The secret belongs to libsecret's allocator and is released after being copied into the
    // result.
    secret_password_free(secret);
    return result;
}

// Clears only the memory copies. Later reads go to the keyring, so a value that could not be
// stored there is gone.
void ProfileForgetRunSecrets()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_runSecrets.clear();
}
