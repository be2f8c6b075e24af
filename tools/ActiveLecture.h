// The lecture the user works on, as the presentation tools reach it: its meeting settings.
#pragma once

class CBeginMeetingData;

// The active lecture's meeting settings, or NULL while no lecture is open.
CBeginMeetingData* ActiveMeetingSettings();
