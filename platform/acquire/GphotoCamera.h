// A camera reached through libgphoto2: the cameras present, and the pictures in a camera's
// storage, listed and downloaded as bytes or files.
#pragma once

#include "platform/base/Win32Types.h"
#include "platform/mfc/String.h"

#include <vector>

struct CameraDeviceInfo
{
    CString model; // "Directory Browse", "Canon EOS 600D", ...
    CString port;  // "usb:001,004", "disk:/media/card", ...
};

struct CameraPictureInfo
{
    CString folder; // "/store_00010001/DCIM/100CANON"
    CString name;   // "IMG_0001.JPG"
    DWORD size = 0; // bytes, 0 when the camera does not tell
};

// Largest picture file taken from a camera.
constexpr DWORD kMaxCameraFileBytes = 0x20000000;

class CGphotoCamera
{
public:
    CGphotoCamera() = default;
    ~CGphotoCamera();
    CGphotoCamera(const CGphotoCamera&) = delete;
    CGphotoCamera& operator=(const CGphotoCamera&) = delete;

    // The cameras detected on the machine's ports, then those added by hand.
    static bool ListCameras(std::vector<CameraDeviceInfo>& cameras);
    // A camera that detection cannot find (a card reader's folder, say) is named by model and port.
    static void AddKnownCamera(const char* model, const char* port);
    static void ClearKnownCameras();

    bool Open(const char* model, const char* port);
    void Close();
    bool IsOpen() const { return m_camera != nullptr; }

    // Every picture file of the camera's storage, folder by folder, in the camera's order.
    bool ListPictures(std::vector<CameraPictureInfo>& pictures);
    // A file that cannot be read, is empty, too large, or arrives shorter or longer than the
    // camera announced, gives false and nothing.
    bool Download(const CameraPictureInfo& picture, std::vector<BYTE>& bytes);
    bool DownloadToFile(const CameraPictureInfo& picture, const char* path);

private:
    void* m_camera = nullptr;
    void* m_context = nullptr;
};

// True for the file names of the picture formats the program reads.
bool IsCameraPictureName(const char* name);
