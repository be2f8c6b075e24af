// The lecture the user works on, as the presentation tools and the panes reach it.
#pragma once

class CBeginMeetingData;
class CZurererDoc;

// The active lecture, or NULL while none is open.
CZurererDoc* ActiveLecture();

// The active lecture's meeting settings, or NULL while no lecture is open.
CBeginMeetingData* ActiveMeetingSettings();
