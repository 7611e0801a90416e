// The link to HTC's G-sensor library and sensor service, and the sensor's change notification.
#pragma once

#include "platform.h"

// Sent by the shell when the sensor's registry value changes; lParam is the user data 1.
inline constexpr UINT WM_SENSOR_NOTIFY = WM_USER + 1;

// The entry points of "HTCSensorSDK.dll".
typedef DWORD (*SensorOpenEntry)(DWORD sensorKind);
typedef DWORD (*SensorCloseEntry)(DWORD sensor);
typedef DWORD (*SensorDataEntry)(DWORD sensor, DWORD* data);

extern SensorOpenEntry sensorOpenEntry;
extern SensorCloseEntry sensorCloseEntry;
extern SensorDataEntry sensorDataEntry;
extern DWORD sensorHandle;
extern HREGNOTIFY sensorNotifyHandle;

bool OpenSensor();
bool CloseSensor();
bool StartSensorNotify(HWND window);
bool StopSensorNotify();
