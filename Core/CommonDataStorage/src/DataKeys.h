// Settings keys and write sources of the settings store.
#pragma once

#include <cstdint>

// The key of one typed setting. Numbers are stored in settings: do not renumber.
enum DATATYPE : int32_t
{
    DT_NONE = 0,         // no setting; observers cannot attach under it
    DT_ALL = 1,          // every setting at once
    DT_TRANSACTION = 2,  // the transaction as an observer subject
    DT_STORE = 3,        // the store as an observer subject
    DT_ACCOUNTING = 5,
    DT_BINDING_EDGE = 7,
    DT_BOOKLET = 8,
    DT_COLLATE = 9,
    DT_COLOR = 10,
    DT_COLOR_TICKET = 11,
    DT_COLOUR_MODE = 12,
    DT_COPY = 13,
    DT_COVERS = 14,
    DT_DUPLEX = 15,
    DT_ENABLE_ACCOUNTING = 16,
    DT_ENABLE_AS_IN_DOCUMENT = 17,
    DT_ENABLE_COLOUR_PRE_SETS = 19,
    DT_ENABLE_MAILBOX = 20,
    DT_ENABLE_PAGE_PROGRAMMER = 22,
    DT_ENABLE_SNMP = 24,
    DT_HALFTONE = 25,
    DT_ICC_WORKFLOW = 26,
    DT_IMAGE_SHIFT = 27,
    DT_IMAGE_ALIGNMENT = 28,
    DT_IMAGE_SMOOTHING = 29,
    DT_JOB_NAME = 33,
    DT_MAILBOX = 34,
    DT_MARGIN_SHIFT = 35,
    DT_MEDIA_CATALOG = 36,
    DT_MEDIA_SIZE = 38,
    DT_MEDIA_SIZE_POLICY = 39,
    DT_MEDIA_STATUS = 40,
    DT_MIRRORED = 41,
    DT_MULTIPLE_QUEUES = 42,
    DT_NEGATIVE = 43,
    DT_OFFSET_STACK = 44,
    DT_OPERATOR_MESSAGE = 45,
    DT_ORIENTATION = 46,
    DT_OUTPUT_DEVICE = 47,
    DT_PAGE_ORDER = 48,
    DT_PAGE_PROGRAMMER = 49,
    DT_PAGES_PER_SHEET = 50,
    DT_PAPER_SIZE = 51,
    DT_APPLICATION_PAGE_SIZE = 52,
    DT_RENDER_PAGE_SIZE = 53,
    DT_PATH = 56,
    DT_PRINTER_MODEL = 57,
    DT_PUNCHHOLE = 58,
    DT_RECIPIENT_NAME = 59,
    DT_RESOLUTION = 60,
    DT_SCALE = 61,
    DT_SPOT_COLOUR = 63,
    DT_STAPLE = 64,
    DT_TAB_CAPTION = 65,
    DT_TEMPLATE = 66,
    DT_TONER_STATE = 67,
    DT_WATERMARK = 68,
    DT_FOLDING = 69,
    DT_ROTATE_180 = 72,
    DT_SLIM_TEXT = 73,
    DT_PERFECT_BINDING = 75,
    DT_BRIGHTNESS = 76,
    DT_CONTRAST = 77,
    DT_ENABLE_BRIGHTNESS_CONTRAST = 78,
    DT_FEED_EDGE = 79,
    DT_AUTO_DETECTED_CONFIGURATION = 80,
    DT_SHEET_ORDER = 82,
    DT_FACE_DIRECTION = 83,
    DT_HEADER_DIRECTION = 84,
    DT_ENGINE_PAPER_LIMITS = 85,
    DT_FATTENING = 86,
    DT_MIN_LINE_WIDTH_ADJUSTMENT = 87,
    DT_COLOUR_MANAGEMENT = 88,
    DT_CURRENT_PRINTER_CONFIGURATION = 89,
    DT_TRIMMING = 90,
    DT_USED_MEDIA = 91,
    DT_RENDERER_CONTEXT = 92,
    DT_SYSTEM_CAPABILITIES = 93,
    DT_COVER_TYPE = 94,
    DT_MEDIA_COLLECTION = 95,
    DT_PAPER_SIZES_COLLECTION = 96,
    DT_DRIVER_CONTEXT = 97,
    DT_TEMPLATE_COLLECTION = 99,
    DT_BOOKLET_TURN_EDGE = 100,
    DT_COLOR_PROFILES = 101,
    DT_STAPLE_STATUS = 102,
    DT_TONER_STATUS = 103,
    DT_GLOBAL_ACTIONS = 104,
    DT_ADVANCED = 105,
    DT_DEVICE_STATUS = 106,
    DT_PRINT_SIDE = 107,
    DT_CI_BARS = 108,
    DT_PRINTER_CONFIGURATION_DESCRIPTION = 109,
    DT_TESSARY_DESTINATIONS = 110,
    DT_ICC_PROFILES_CATALOG = 111,
    DT_MEDIA_WIDTH_PROXY = 113,
    DT_MEDIA_HEIGHT_PROXY = 114,
    DT_PROXY_PRINTER_CONFIGURATION = 115,
    DT_PROXY_DOCUMENT_PROPERTIES = 116,
    DT_PROXY_PRINT_SHEET_ORIENTATION = 117,
    DT_PROXY_OUTPUT_ORDER = 118,
    DT_PROXY_PUNCH_SIDE = 119,
    DT_PROXY_STAPLE_SIDE = 120,
    DT_PROXY_FEED_EDGE = 122,
    DT_PROXY_FOLDING = 123,
    DT_PROXY_MEDIA_BINDING_EDGE = 124,
    DT_PROXY_SADDLE_PRESS = 125,  // a value class without an item
    DT_PROXY_RENDERER_CONTEXT = 126,
    DT_TRIM_AMOUNT_WIDTH_PROXY = 127,
    DT_TRIM_AMOUNT_HEIGHT_PROXY = 128,
    DT_PROXY_MEDIA_COLLECTION = 129,
    DT_PROXY_OUTPUT_DEVICE = 130,
    DT_BIDI_PRINTER_INFORMATION = 131
};

// The reset of every item covers the keys up to this one.
constexpr DATATYPE DT_LAST_RESETTABLE = DT_ICC_PROFILES_CATALOG;

// Who writes a value. The source alone decides what a write does besides
// replacing the value (see the predicates below).
enum DATASRC : int32_t
{
    DS_CONSTRAINT = 0,  // corrections of the constraint resolution
    DS_DEVMODE = 1,
    DS_DIALOG = 2,    // a change by the user
    DS_INIT = 3,      // start-up and resets
    DS_PROTOCOL = 4,  // values reported by the printer
    DS_REGISTRY = 5,  // also replaces the item's default
    DS_ROLLBACK = 6,  // notification of restored items
    DS_AUTOMATE = 7,
    DS_COINITIATOR = 8,  // part of a batch resolved by a later write
    DS_NOINITIATOR = 9,
    DS_RENDERER_INTERNAL = 10,
    DS_TEMPLATE = 11,
    DS_UI_INTERNAL = 12  // no transaction, no record, no resolution
};
