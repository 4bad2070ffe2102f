// Feeds arbitrary bytes to the WebDAV multistatus reader, as a server's answer
// would reach it, and the calendar data it yields to the text splicing the
// sync does. A document that is not well formed must be refused with
// EDavError; nothing may crash, hang, leak or read past its input.
#include <cstdint>
#include <string>

#include "FieldMerge.h"
#include "IcsText.h"
#include "Multistatus.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  Multistatus::ErrorNames(text, "valid-sync-token");
  try {
    const TMultistatus ms = Multistatus::Read(text);
    for (const TDavResponse& r : ms.Responses) {
      const TDavProp* data = r.Find("calendar-data");
      if (!data) continue;
      TIcsText ics(data->Text);
      const TIcsText local("BEGIN:VTODO\r\nUID:x\r\nSUMMARY:s\r\nATTENDEE:mailto:a@b\r\nBEGIN:VALARM\r\n"
                           "ACTION:DISPLAY\r\nTRIGGER:-PT5M\r\nEND:VALARM\r\nEND:VTODO\r\n");
      for (const TSyncField& f : SyncFields::All()) SyncFields::Splice(ics, local, f);
      SyncFields::Merge(nullptr, local, ics, true);
      (void)ics.Text();
    }
  } catch (const EDavError&) {
  }
  return 0;
}
