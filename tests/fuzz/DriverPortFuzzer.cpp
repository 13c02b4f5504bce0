// A request line to the driver port over a few windows (a list view among them): every answer is
// one line of a JSON object, and a handle that names no window finds nothing.
#include "FuzzSupport.h"

#include "platform/user/CommonControls.h"
#include "platform/user/DriverPort.h"
#include "platform/user/ListCtrl.h"
#include "platform/user/WinUser.h"

#include <QApplication>
#include <QJsonDocument>
#include <QJsonObject>

#include <string>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    new QApplication(*argc, *argv);
    RegisterStandardControlClasses();
    HWND top = CreateWindowEx(0, "Button", "Oben", WS_POPUP | WS_VISIBLE | WS_CAPTION, 10, 10, 300, 200, nullptr,
                              nullptr, nullptr, nullptr);
    HWND list = CreateWindowEx(0, WC_LISTVIEW, "", WS_CHILD | WS_VISIBLE | LVS_REPORT, 5, 5, 200, 100, top, (HMENU)7,
                               nullptr, nullptr);
    CListCtrl view;
    view.Attach(list);
    view.InsertColumn(0, "Name", LVCFMT_LEFT, 100);
    for (const char* n : {"eins", "zwei", "drei"}) view.InsertItem(view.GetItemCount(), n);
    view.Detach();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string request((const char*)data, size);
    const std::string reply = CDriverPort::Answer(request);
    FUZZ_CHECK(!reply.empty() && reply.back() == '\n' && reply.find('\n') == reply.size() - 1);
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(reply), &error);
    FUZZ_CHECK(error.error == QJsonParseError::NoError && doc.isObject());
    return 0;
}
