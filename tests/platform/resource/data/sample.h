// Ids of the resources linked into the resource tests.
#define IDS_SAMPLE_FIRST   100
#define IDS_SAMPLE_UNICODE 101
#define IDS_SAMPLE_QUOTED  102
#define IDS_SAMPLE_LONG    117
#define IDM_SAMPLE         300
#define ID_SAMPLE_OPEN     301
#define ID_SAMPLE_EXIT     302
#define IDB_SAMPLE_PATTERN 400
#define IDP_SAMPLE_DOT     401
#define IDA_SAMPLE         402
