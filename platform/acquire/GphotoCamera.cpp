#include "platform/acquire/GphotoCamera.h"

#include <gphoto2/gphoto2-abilities-list.h>
#include <gphoto2/gphoto2-camera.h>
#include <gphoto2/gphoto2-context.h>
#include <gphoto2/gphoto2-file.h>
#include <gphoto2/gphoto2-list.h>
#include <gphoto2/gphoto2-port-info-list.h>
#include <gphoto2/gphoto2-result.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

namespace {

std::vector<std::pair<std::string, std::string>> g_knownCameras;

constexpr int kMaxFolderDepth = 16;
constexpr size_t kMaxPictures = 100000;

struct Abilities
{
    CameraAbilitiesList* list = nullptr;
    GPPortInfoList* ports = nullptr;
    ~Abilities()
    {
        if (list) gp_abilities_list_free(list);
        if (ports) gp_port_info_list_free(ports);
    }
    bool Load(GPContext* ctx)
    {
        return gp_abilities_list_new(&list) == GP_OK && gp_abilities_list_load(list, ctx) == GP_OK &&
               gp_port_info_list_new(&ports) == GP_OK && gp_port_info_list_load(ports) >= GP_OK;
    }
};

void Walk(Camera* cam, GPContext* ctx, const std::string& folder, int depth, std::vector<CameraPictureInfo>& out)
{
    if (depth > kMaxFolderDepth || out.size() >= kMaxPictures) return;
    CameraList* list = nullptr;
    if (gp_list_new(&list) != GP_OK) return;
    if (gp_camera_folder_list_files(cam, folder.c_str(), list, ctx) == GP_OK) {
        const int n = gp_list_count(list);
        for (int i = 0; i < n && out.size() < kMaxPictures; ++i) {
            const char* name = nullptr;
            if (gp_list_get_name(list, i, &name) != GP_OK || !name || !IsCameraPictureName(name)) continue;
            CameraPictureInfo p;
            p.folder = folder.c_str();
            p.name = name;
            CameraFileInfo info;
            if (gp_camera_file_get_info(cam, folder.c_str(), name, &info, ctx) == GP_OK &&
                (info.file.fields & GP_FILE_INFO_SIZE) && info.file.size <= 0xFFFFFFFFu)
                p.size = static_cast<DWORD>(info.file.size);
            out.push_back(p);
        }
    }
    gp_list_reset(list);
    if (gp_camera_folder_list_folders(cam, folder.c_str(), list, ctx) == GP_OK) {
        std::vector<std::string> subs;
        const int n = gp_list_count(list);
        for (int i = 0; i < n; ++i) {
            const char* name = nullptr;
            if (gp_list_get_name(list, i, &name) == GP_OK && name && *name && std::strchr(name, '/') == nullptr) {
                std::string sub = folder;
                if (sub != "/") sub += '/';
                sub += name;
                subs.push_back(std::move(sub));
            }
        }
        gp_list_free(list);
        list = nullptr;
        for (const std::string& s : subs) Walk(cam, ctx, s, depth + 1, out);
    }
    if (list) gp_list_free(list);
}

} // namespace

bool IsCameraPictureName(const char* name)
{
    if (!name) return false;
    const char* dot = std::strrchr(name, '.');
    if (!dot || dot == name) return false;
    static const char* const kExt[] = {"jpg", "jpeg", "png", "bmp", "tif", "tiff", "gif"};
    for (const char* e : kExt)
        if (Utf8CompareNoCase(dot + 1, e) == 0) return true;
    return false;
}

CGphotoCamera::~CGphotoCamera() { Close(); }

void CGphotoCamera::AddKnownCamera(const char* model, const char* port)
{
    if (model && port) g_knownCameras.emplace_back(model, port);
}

void CGphotoCamera::ClearKnownCameras() { g_knownCameras.clear(); }

bool CGphotoCamera::ListCameras(std::vector<CameraDeviceInfo>& cameras)
{
    cameras.clear();
    GPContext* ctx = gp_context_new();
    if (!ctx) return false;
    bool ok = false;
    {
        Abilities ab;
        CameraList* found = nullptr;
        if (ab.Load(ctx) && gp_list_new(&found) == GP_OK) {
            ok = true;
            if (gp_port_info_list_count(ab.ports) > 0 &&
                gp_abilities_list_detect(ab.list, ab.ports, found, ctx) == GP_OK) {
                const int n = gp_list_count(found);
                for (int i = 0; i < n; ++i) {
                    const char* model = nullptr;
                    const char* port = nullptr;
                    if (gp_list_get_name(found, i, &model) == GP_OK && gp_list_get_value(found, i, &port) == GP_OK &&
                        model && port)
                        cameras.push_back({CString(model), CString(port)});
                }
            }
        }
        if (found) gp_list_free(found);
    }
    gp_context_unref(ctx);
    for (const auto& [model, port] : g_knownCameras) cameras.push_back({CString(model.c_str()), CString(port.c_str())});
    return ok;
}

bool CGphotoCamera::Open(const char* model, const char* port)
{
    Close();
    if (!model || !port) return false;
    GPContext* ctx = gp_context_new();
    if (!ctx) return false;
    Camera* cam = nullptr;
    bool ok = false;
    {
        Abilities ab;
        if (ab.Load(ctx) && gp_camera_new(&cam) == GP_OK) {
            const int m = gp_abilities_list_lookup_model(ab.list, model);
            const int p = gp_port_info_list_lookup_path(ab.ports, port);
            CameraAbilities a;
            GPPortInfo pi;
            ok = m >= 0 && p >= 0 && gp_abilities_list_get_abilities(ab.list, m, &a) == GP_OK &&
                 gp_camera_set_abilities(cam, a) == GP_OK && gp_port_info_list_get_info(ab.ports, p, &pi) == GP_OK &&
                 gp_camera_set_port_info(cam, pi) == GP_OK && gp_camera_init(cam, ctx) == GP_OK;
        }
    }
    if (!ok) {
        if (cam) gp_camera_unref(cam);
        gp_context_unref(ctx);
        return false;
    }
    m_camera = cam;
    m_context = ctx;
    return true;
}

void CGphotoCamera::Close()
{
    if (m_camera) {
        gp_camera_exit(static_cast<Camera*>(m_camera), static_cast<GPContext*>(m_context));
        gp_camera_unref(static_cast<Camera*>(m_camera));
        m_camera = nullptr;
    }
    if (m_context) {
        gp_context_unref(static_cast<GPContext*>(m_context));
        m_context = nullptr;
    }
}

bool CGphotoCamera::ListPictures(std::vector<CameraPictureInfo>& pictures)
{
    pictures.clear();
    if (!m_camera) return false;
    Walk(static_cast<Camera*>(m_camera), static_cast<GPContext*>(m_context), "/", 0, pictures);
    return true;
}

bool CGphotoCamera::Download(const CameraPictureInfo& picture, std::vector<BYTE>& bytes)
{
    bytes.clear();
    if (!m_camera) return false;
    if (picture.size > kMaxCameraFileBytes) return false;
    CameraFile* file = nullptr;
    if (gp_file_new(&file) != GP_OK) return false;
    bool ok = false;
    if (gp_camera_file_get(static_cast<Camera*>(m_camera), picture.folder.GetString(), picture.name.GetString(),
                           GP_FILE_TYPE_NORMAL, file, static_cast<GPContext*>(m_context)) == GP_OK) {
        const char* data = nullptr;
        unsigned long size = 0;
        if (gp_file_get_data_and_size(file, &data, &size) == GP_OK && data && size > 0 && size <= kMaxCameraFileBytes &&
            (picture.size == 0 || size == picture.size)) {
            bytes.assign(reinterpret_cast<const BYTE*>(data), reinterpret_cast<const BYTE*>(data) + size);
            ok = true;
        }
    }
    gp_file_unref(file);
    return ok;
}

bool CGphotoCamera::DownloadToFile(const CameraPictureInfo& picture, const char* path)
{
    std::vector<BYTE> bytes;
    if (!path || !Download(picture, bytes)) return false;
    const std::string tmp = std::string(path) + ".part";
    FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    if (std::fclose(f) != 0 || !written || std::rename(tmp.c_str(), path) != 0) {
        std::remove(tmp.c_str());
        return false;
    }
    return true;
}
