// Writing the contact sheet. Every store text goes through html::Text, every file name through
// html::Url and every anchor through html::Id: room names and hints come from hand-made files.
#include "contact_sheet.h"
#include "formats/orden.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "formats/geometria.h"
#include "formats/sala.h"
#include "html.h"
#include "platform/files/new_file.h"

namespace shots {
namespace {

namespace fs = std::filesystem;

// The corner of the screen that the name panel takes in an ordinary room (inclusive).
constexpr int kCornerRight = formats::kEsquinaPanelDerecha;
// Lies this side of the corner too: the corner runs from column 0 to kCornerRight and from this
// row down to the bottom of the screen. PanelAreas and ZoneTable both test against the pair, so
// the areas on the picture and the notes in the table agree.
constexpr int kCornerTop = formats::kEsquinaPanelArriba;

// A count with its noun: 1 gives "1 room", while 0 and 2 give "0 rooms" and "2 rooms".
std::string Plural(size_t n, const std::string& one, const std::string& many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// Builds the whole page in one string. The section methods append to out_, while the small helpers
// (Link, Figure, Href, Describe and the like) only return pieces and leave out_ alone. Links and
// the ids they point at are made in different methods, so a change to an id prefix such as
// "room-", "zone-", "missing-", "clip-" or "picture-" has to be made on both sides.
class Page {
 public:
  // Keeps references only: the map, the shots and the options must outlive the Page.
  Page(const StoreMap& map, const ShotList& shots, const SheetOptions& options)
      : map_(map), shots_(shots), options_(options) {}

  // Runs the sections in page order. Head opens the document and the body, so it has to come
  // first, and the closing tags last.
  std::string Build() {
    Head();
    Header();
    Leads();
    Unreached();
    Missing();
    out_ += "<section id=\"rooms\">\n<h2>Rooms</h2>\n";
    for (const MapRoom& room : map_.rooms) Room(room);
    out_ += "</section>\n";
    Catalogues();
    Products();
    PicturesAndClips();
    Dialogs();
    out_ += "</body>\n</html>\n";
    // Moves the text out, so a Page can be built only once; a second call would start from
    // whatever the move left in out_.
    return std::move(out_);
  }

 private:
  // --- Pieces.

  std::string Src(const std::string& file) const {
    // Shots carry file names without an extension; the one chosen for the page is added here. The
    // result has no folder, so the browser looks for the picture beside the page.
    return html::Url(file + "." + options_.image_extension);
  }

  // The target is the article that Room writes with the id "room-" plus the same html::Id.
  static std::string RoomHref(const std::string& name) { return "#room-" + html::Id(name); }
  // The id of a zone's row in ZoneTable. The room name is part of it because zone letters repeat
  // from room to room. Missing spells the same id out by hand, as it has only the room's name and
  // the zone's index, so the two must change together.
  static std::string ZoneId(const MapRoom& room, const MapZone& zone) {
    return "zone-" + html::Id(room.name) + "-" + html::Id(ZoneLetter(zone.index));
  }

  // Both arguments go in as they are: the text is HTML already, and the href must have been
  // through html::Url or html::Id where it holds a name from the store.
  std::string Link(const std::string& href, const std::string& text_html) const {
    return "<a href=\"" + href + "\">" + text_html + "</a>";
  }

  // Width and height attributes: none for a picture shown at its own size, no height for one
  // whose shape is not known.
  static std::string Size(int width, int height) {
    // Zero stands for "not given". Size(320, 0) yields only a width, and the browser then works
    // out the height from the picture's own shape.
    std::string size;
    if (width > 0) size += " width=\"" + std::to_string(width) + "\"";
    if (height > 0) size += " height=\"" + std::to_string(height) + "\"";
    return size;
  }

  // A thumbnail that links to its full picture. The caption must be escaped already, since it is
  // used both inside the alt attribute and as the text below. An empty id leaves the attribute
  // out, for figures that nothing links to.
  std::string Figure(const std::string& id, const std::string& file, const std::string& caption,
                     int width, int height) const {
    std::string f = "<figure";
    if (!id.empty()) f += " id=\"" + id + "\"";
    f += "><a href=\"" + Src(file) + "\"><img src=\"" + Src(file) + "\"" + Size(width, height) +
         " alt=\"" + caption + "\" loading=\"lazy\"></a><figcaption>" + caption +
         "</figcaption></figure>\n";
    return f;
  }

  // Where a lead's link goes, or empty when it has nothing to show.
  std::string Href(const Lead& lead) const {
    // A clip or picture gets a link only when its shot is in the list, because PicturesAndClips
    // writes those anchors from the same maps; one that could not be drawn would otherwise link to
    // nowhere. A missing room links to its entry in the Missing section, as it has no article. The
    // kinds left to the default have no place on the page.
    switch (lead.kind) {
      case Lead::kRoom:
        return lead.missing ? "#missing-" + html::Id(lead.name) : RoomHref(lead.name);
      case Lead::kClip:
        return shots_.clips.count(lead.name) ? "#clip-" + html::Id(lead.name) : "";
      case Lead::kPicture:
        return shots_.pictures.count(lead.name) ? "#picture-" + html::Id(lead.name) : "";
      case Lead::kQuestion:
        return Dialog(kQuestionShot);
      case Lead::kExit:
        return Dialog(kExitShot);
      case Lead::kGameMenu:
        return Dialog(kGameMenuShot);
      default:
        return "";
    }
  }

  // Empty when that dialog was not shot, which callers take as "no link".
  std::string Dialog(const std::string& file) const {
    for (const Shot& s : shots_.dialogs)
      if (s.file == file) return "#" + file;
    return "";
  }

  // A lead for the zone table, as HTML.
  std::string Describe(const Lead& lead) const {
    // Worked out once for all kinds. When it is empty the name is still shown, only without a
    // link.
    const std::string href = Href(lead);
    const auto named = [&](const std::string& what) {
      const std::string text = html::Text(lead.name);
      return what + " " + (href.empty() ? text : Link(href, text));
    };
    switch (lead.kind) {
      case Lead::kNothing:
        return "nothing";
      case Lead::kRoom:
        return named("room") +
               (lead.missing ? " <strong class=\"bad\">has no room file</strong>" : "");
      // The two notes are independent: one says the map found no file, the other repeats the error
      // met while drawing the clip. Pictures below are handled in the same way.
      case Lead::kClip: {
        std::string d = named("clip");
        if (lead.missing) d += " <strong class=\"bad\">missing</strong>";
        if (const auto e = shots_.clip_errors.find(lead.name); e != shots_.clip_errors.end())
          d += " <strong class=\"bad\">" + html::Text(e->second) + "</strong>";
        return d;
      }
      // The error text goes through html::Text like the name, since it may quote a file name from
      // the store.
      case Lead::kPicture: {
        std::string d = named("picture");
        if (lead.missing) d += " <strong class=\"bad\">missing</strong>";
        if (const auto e = shots_.picture_errors.find(lead.name); e != shots_.picture_errors.end())
          d += " <strong class=\"bad\">" + html::Text(e->second) + "</strong>";
        return d;
      }
      case Lead::kQuestion:
        return Linked(href, "question") + ": go to the web page";
      case Lead::kExit:
        return Linked(href, "question") + ": leave the store";
      case Lead::kGameMenu:
        return Linked(href, "game menu");
      case Lead::kGame:
        return "back to the game";
      case Lead::kMarks:
        // For this kind and for kBroken the lead's name holds a text to show, not the name of
        // something to link to.
        return html::Text(lead.name);
      case Lead::kBroken:
        return "<strong class=\"bad\">" + html::Text(lead.name) + "</strong>";
    }
    // Reached only by a kind the switch does not list. With no default label, the compiler can
    // warn when a new kind is added and not handled here.
    return "";
  }

  // Unlike Link, takes an empty href and then gives the bare text.
  std::string Linked(const std::string& href, const std::string& text) const {
    return href.empty() ? text : Link(href, text);
  }

  // "A: O:door:INSIDE - Enter the shop", as plain text for a title attribute.
  static std::string Title(const MapZone& zone) {
    // The hint kNulo is the room file's way of saying there is none, so it is put into words. The
    // result is not escaped here; Area does that, and doing it twice would show the entities
    // themselves.
    return ZoneLetter(zone.index) + ": " + zone.command + " - " +
           (zone.hint == formats::kNulo ? std::string("no hint") : zone.hint);
  }

  // --- Sections.

  void Head() {
    // The classes set here are used by the sections below: "bad" for anything wrong in the store,
    // "note" for side remarks. The :target rule colours the row or article a link has just jumped
    // to, which is how a zone's row is found in a long table.
    out_ +=
        "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<title>Store contact sheet: " +
        html::Native(options_.store_folder) +
        "</title>\n<style>\n"
        "body{font:14px/1.4 sans-serif;margin:1em 2em;color:#222}\n"
        "h2{border-bottom:2px solid #468;margin-top:2em}\n"
        "article.room{border-top:1px solid #bbb;margin-top:1.5em}\n"
        "img{border:1px solid #888;max-width:none}\n"
        "figure{display:inline-block;margin:0 1em 1em 0;vertical-align:top}\n"
        "figcaption{font-size:12px;max-width:320px}\n"
        "table{border-collapse:collapse;margin:.5em 0}\n"
        "td,th{border:1px solid #ccc;padding:2px 6px;text-align:left;vertical-align:top}\n"
        ".bad{color:#b00}\n.note{color:#666}\n:target{background:#ffd}\n"
        ".legend{list-style:none;padding:0}\n"
        ".swatch{display:inline-block;width:1.2em;height:.8em;border:3px solid;"
        "vertical-align:middle}\n"
        "</style>\n</head>\n<body>\n";
  }

  void Header() {
    size_t entry = 0, pages = 0, products = 0;
    // The flag counts as 0 or 1, so the sum is the number of entry rooms; the count of unreached
    // rooms works the same way.
    for (const MapRoom& r : map_.rooms) entry += r.entry;
    // Pages and products are counted from the shots taken, not from the map, so a catalogue that
    // could not be shown adds nothing.
    for (const auto& [name, r] : shots_.rooms) {
      pages += r.pages.size();
      products += r.products.size();
    }
    size_t unreached = 0;
    for (const MapRoom& r : map_.rooms) unreached += !r.reached;
    out_ += "<header>\n<h1>Store contact sheet</h1>\n<p>Store folder: <code>" +
            html::Native(options_.store_folder) + "</code></p>\n<p>" +
            Plural(map_.rooms.size(), "room", "rooms") + " (" +
            Plural(entry, "entry room", "entry rooms") + "), " +
            Plural(static_cast<size_t>(map_.ZoneCount()), "zone", "zones") + ", " +
            Plural(pages, "catalogue page", "catalogue pages") + ", " +
            Plural(products, "product page", "product pages") + ", " +
            Plural(shots_.pictures.size(), "picture", "pictures") + ", " +
            Plural(shots_.clips.size(), "clip", "clips") + ", " +
            Plural(shots_.dialogs.size(), "dialog shot", "dialog shots") + "; " +
            Plural(static_cast<size_t>(shots_.files), "file", "files") + " written.</p>\n<p>" +
            Plural(map_.missing.size(), "room named but missing", "rooms named but missing") +
            ", " + Plural(unreached, "room nothing reaches", "rooms nothing reaches") + ".</p>\n";
    // Shown at the top because a failed set-up can explain pictures absent from the rest of the
    // page.
    if (!shots_.setup_error.empty())
      out_ += "<p class=\"bad\">Setting the screen up failed: " + html::Text(shots_.setup_error) +
              "</p>\n";
    out_ +=
        "<nav><a href=\"#leads\">Who leads where</a> | <a href=\"#unreached\">Rooms nothing "
        "reaches</a> | <a href=\"#missing\">Rooms named but missing</a> | <a "
        "href=\"#rooms\">Rooms</a> | <a href=\"#catalogues\">Catalogue pages</a> | <a "
        "href=\"#products\">Product pages</a> | <a href=\"#pictures\">Pictures and clips</a> | "
        "<a href=\"#dialogs\">Dialogs</a></nav>\n</header>\n";
  }

  void Leads() {
    out_ += "<section id=\"leads\">\n<h2>Who leads where</h2>\n<ul>\n";
    for (const MapRoom& room : map_.rooms) {
      out_ += "<li>" + Link(RoomHref(room.name), html::Text(room.name));
      if (room.entry) out_ += " <span class=\"note\">(entry room)</span>";
      out_ += " &rarr; ";
      // The rooms come from the map, and Href picks the target for each: the room's article, or
      // its entry under the missing rooms.
      const std::vector<const Lead*> rooms = room.RoomsLedTo();
      if (rooms.empty()) out_ += "<span class=\"note\">no other room</span>";
      for (size_t i = 0; i < rooms.size(); ++i) {
        if (i) out_ += ", ";
        out_ += Link(Href(*rooms[i]), html::Text(rooms[i]->name));
        if (rooms[i]->missing) out_ += " <strong class=\"bad\">(missing)</strong>";
      }
      out_ += "</li>\n";
    }
    out_ += "</ul>\n</section>\n";
  }

  void Unreached() {
    out_ +=
        "<section id=\"unreached\">\n<h2>Rooms nothing reaches</h2>\n<p class=\"note\">Rooms "
        "that no O or T command leads to from the entry rooms OUTSIDE, INSIDE and GAME.</p>\n";
    // Gathered apart from out_, so that after the loop its being empty decides between the "None"
    // line and a list. An empty <ul> is never written.
    std::string list;
    for (const MapRoom& room : map_.rooms)
      if (!room.reached)
        list += "<li>" + Link(RoomHref(room.name), html::Text(room.name)) + "</li>\n";
    out_ += list.empty() ? "<p>None: every room is reached.</p>\n" : "<ul>\n" + list + "</ul>\n";
    out_ += "</section>\n";
  }

  void Missing() {
    out_ += "<section id=\"missing\">\n<h2>Rooms named but missing</h2>\n";
    if (map_.missing.empty()) out_ += "<p>None: every room named has its room file.</p>\n";
    if (!map_.missing.empty()) out_ += "<ul>\n";
    for (const MissingRoom& m : map_.missing) {
      // The id is the one Href gives for a lead whose room is missing.
      out_ += "<li id=\"missing-" + html::Id(m.name) + "\"><strong class=\"bad\">" +
              html::Text(m.name) + "</strong>: no room file rooms/" + html::Text(m.name) + ".map";
      // An entry room can be missing without any zone naming it, so this note and the list of
      // zones each stand on their own.
      if (m.entry) out_ += "; it is an entry room";
      if (!m.named_by.empty()) out_ += "; named by ";
      for (size_t i = 0; i < m.named_by.size(); ++i) {
        const MissingRoom::By& by = m.named_by[i];
        if (i) out_ += ", ";
        const std::string zone = ZoneLetter(by.zone);
        // Must come out equal to ZoneId for that room and zone, or the link misses the row in
        // ZoneTable.
        out_ += Link("#zone-" + html::Id(by.room) + "-" + html::Id(zone),
                     html::Text(by.room) + " zone " + html::Text(zone));
      }
      out_ += "</li>\n";
    }
    if (!map_.missing.empty()) out_ += "</ul>\n";
    out_ += "</section>\n";
  }

  void Room(const MapRoom& room) {
    const std::string id = html::Id(room.name);
    out_ += "<article class=\"room\" id=\"room-" + id + "\">\n<h3>" + html::Text(room.name) +
            " <span class=\"note\">&ldquo;" + html::Text(room.title) + "&rdquo;</span></h3>\n<p>";
    out_ += room.entry ? "Entry room. " : "";
    // Catalogue is asked before Popup, so a room that were both would be described as a catalogue.
    if (room.Catalogue())
      out_ += "Catalogue room: shows the catalogue in database/" + html::Text(room.catalogue) +
              " (" + Link("#catalogue-" + id, "pages") + ", " +
              Link("#products-" + id, "products") + "). ";
    else if (room.Popup())
      out_ += "Pop-up room. ";
    else
      out_ += "Room. ";
    // The rule is the one the Unreached section states; that section links back here.
    if (!room.reached) out_ += "<strong class=\"bad\">Nothing reaches it.</strong> ";
    out_ += "Panel buttons: <code>" + html::Text(room.buttons) + "</code></p>\n";
    // A room whose file breaks off is still shown with the zones read up to then. A failure line
    // of 0 means no line is known, and the words "at line" are left out.
    if (!room.failure.empty())
      out_ += "<p class=\"bad\">The room file stops being read" +
              (room.failure_line ? " at line " + std::to_string(room.failure_line) : "") + ": " +
              html::Text(room.failure) + "</p>\n";

    // A room may have no entry here, and then it has no picture; its zone table is written all the
    // same, since that comes from the map alone.
    const auto shots = shots_.rooms.find(room.name);
    if (shots != shots_.rooms.end()) {
      const RoomShots& s = shots->second;
      if (!s.error.empty())
        out_ += "<p class=\"bad\">The room cannot be shown: " + html::Text(s.error) + "</p>\n";
      // A catalogue room shows its first page at half size as a link to its pages, without
      // clickable areas. Other rooms get the full picture from Map, whose areas are in pixels of
      // the 640 by 480 screen and would not fit a scaled one.
      if (room.Catalogue() && !s.unlit.empty()) {
        out_ += "<p>" +
                Link("#catalogue-" + id,
                     "<img src=\"" + Src(s.unlit) +
                         "\" width=\"320\" height=\"240\" alt=\"first catalogue page\">") +
                "</p>\n";
      } else if (!s.unlit.empty()) {
        Map(room, s);
      }
    }
    ZoneTable(room);
    out_ += "</article>\n";
  }

  // The room's unlit picture with one area per zone. Zones keep their right and bottom edges
  // inclusive; an area's are exclusive, so one pixel is added. A zone of no width or height
  // becomes an empty area (an area's corners would otherwise be swapped into a real one).
  void Map(const MapRoom& room, const RoomShots& s) {
    // The same id goes into usemap and into the map's name below; the browser ties the picture to
    // its areas by that match.
    const std::string id = html::Id(room.name);
    // A room whose lit picture and zones disagree shows the outlined copy, with its legend.
    const std::string picture = s.outlined.empty() ? s.unlit : s.outlined;
    out_ += "<p><img src=\"" + Src(picture) + "\" width=\"640\" height=\"480\" usemap=\"#map-" +
            id + "\" alt=\"" + html::Text(room.name) + "\"></p>\n";
    if (!s.outlined.empty()) Legend(room, s);
    out_ += "<map name=\"map-" + id + "\">\n";
    // Where areas overlap the browser takes the first in the document, so the panel has to be
    // written before the zones, and an earlier zone wins over a later one.
    if (!room.Popup()) PanelAreas(room);
    for (const MapZone& zone : room.zones) {
      // With x1 = 10 and x2 = 19 the right edge is 20, ten pixels in all. With x1 = 50 and x2 = 30
      // the plain sum would be 31, left of x1; the maximum makes it 50, so the area is empty.
      const int right = std::max(zone.x2 + 1, zone.x1);
      const int bottom = std::max(zone.y2 + 1, zone.y1);
      Area("zone", zone.x1, zone.y1, right, bottom, ZoneHref(room, zone), Title(zone));
    }
    out_ += "</map>\n";
    if (!s.hover.empty())
      out_ +=
          "<p class=\"note\">" + Link(Src(s.hover), "The first zone under the pointer") + "</p>\n";
  }

  static std::string Swatch(unsigned color) {
    // Six digits and the closing zero need seven bytes. The mask keeps the value to 24 bits, so it
    // can't print longer, and %06X keeps leading zeros: 0x00FF00 gives "00FF00".
    char hex[8];
    std::snprintf(hex, sizeof hex, "%06X", color & 0xFFFFFFu);
    return "<span class=\"swatch\" style=\"border-color:#" + std::string(hex) + "\"></span>";
  }

  // What the outlines on the room's picture say, as brindock-check warns of it.
  void Legend(const MapRoom& room, const RoomShots& s) {
    out_ += "<ul class=\"legend\">\n";
    // Either kind of disagreement may occur alone, so each has its own line, with the colour its
    // outlines use on the picture.
    if (!s.unreached.empty()) {
      out_ += "<li>" + Swatch(kUnreachedOutline) +
              " lit, but no zone: " + Plural(s.unreached.size(), "lit region", "lit regions") +
              " of the lit picture that no zone reaches (";
      for (size_t i = 0; i < s.unreached.size(); ++i)
        out_ += (i ? "; " : "") + html::Text(s.unreached[i]);
      out_ += ")</li>\n";
    }
    if (!s.dark_zones.empty()) {
      out_ += "<li>" + Swatch(kDarkZoneOutline) + " lights nothing: ";
      // Found by index, not by a search per zone: a room may have very many dark zones.
      std::unordered_map<int, const MapZone*> by_index;
      // try_emplace keeps the first zone when an index comes twice. The pointers go into
      // room.zones, which doesn't change while the page is built.
      for (const MapZone& z : room.zones) by_index.try_emplace(z.index, &z);
      for (size_t i = 0; i < s.dark_zones.size(); ++i) {
        const int index = s.dark_zones[i];
        out_ += (i ? ", " : "") + std::string("zone ");
        const auto zone = by_index.find(index);
        // An index without a zone in the map is still named by its letter, only without a link.
        out_ += zone == by_index.end()
                    ? html::Text(ZoneLetter(index))
                    : Link("#" + ZoneId(room, *zone->second), html::Text(ZoneLetter(index)));
      }
      out_ += ": the lit picture does not differ from the unlit one in " +
              std::string(s.dark_zones.size() == 1 ? "its block" : "their blocks") + "</li>\n";
    }
    out_ += "</ul>\n";
    // The picture above is the outlined copy here, so this is the way to the plain one.
    if (!s.unlit.empty())
      out_ += "<p class=\"note\">" + Link(Src(s.unlit), "The room without outlines") + "</p>\n";
  }

  // An area; one without a link still takes the pointer from the areas after it.
  void Area(const char* kind, int left, int top, int right, int bottom, const std::string& href,
            const std::string& title) {
    // Escapes the title once for both attributes, so callers pass plain text. The href is written
    // as it is and must be ready for use.
    const std::string t = html::Text(title);
    out_ += "<area class=\"" + std::string(kind) + "\" shape=\"rect\" coords=\"" +
            std::to_string(left) + "," + std::to_string(top) + "," + std::to_string(right) + "," +
            std::to_string(bottom) + "\"" + (href.empty() ? "" : " href=\"" + href + "\"") +
            " title=\"" + t + "\" alt=\"" + t + "\">\n";
  }

  // Where a zone's area links: the last place its command leads to that the page shows, or
  // the zone's own row.
  std::string ZoneHref(const MapRoom& room, const MapZone& zone) const {
    // Later leads overwrite earlier ones, but only when they have a link: for a clip and then a
    // room the area goes to the room, and for a clip and then a picture that was not drawn it
    // stays with the clip.
    std::string href;
    for (const Lead& lead : zone.leads)
      if (const std::string h = Href(lead); !h.empty()) href = h;
    return href.empty() ? "#" + ZoneId(room, zone) : href;
  }

  // In an ordinary room the bottom-left corner belongs to the name panel: zones neither light
  // nor take clicks there. The panel's buttons come first, then an area without a link over
  // the whole corner, so that the zones' areas answer only where the room's zones do.
  void PanelAreas(const MapRoom& room) {
    // Without a known panel height the buttons can't be placed, so only the area over the corner
    // is written.
    if (shots_.panel_height > 0) {
      const int top = formats::kAltoPantalla - shots_.panel_height;
      for (const formats::GeometriaBoton& b : formats::kBotonesPanel) {
        std::string title;
        std::string href;
        switch (b.boton) {
          case formats::BotonPanel::Volver:
            title = "Name panel: back to the room before";
            break;
          case formats::BotonPanel::Salir:
            title = "Name panel: exit";
            href = Dialog(kPanelExitShot);
            break;
          case formats::BotonPanel::Web:
            title = "Name panel: web pages";
            href = Dialog(kWebShot);
            break;
          default: {
            // The room's own buttons are numbered from 1, its list from 0. A number of 0 would
            // wrap to a huge value here and be dropped by the size test that follows.
            const size_t k = static_cast<size_t>(b.sala - 1);
            // Inside the switch, continue goes on with the next button of the loop, so no area is
            // written for a button this room does not have.
            if (k >= room.buttons.size()) continue;
            const int index = formats::ZonaDeBoton(room.buttons[k]);
            // A button may be set to no zone, or name one the room file doesn't hold, for instance
            // when reading broke off early. Both are skipped before the index is used on
            // room.zones.
            if (room.buttons[k] == formats::kBotonSinZona || index < 0 ||
                index >= static_cast<int>(room.zones.size()))
              continue;
            const MapZone& zone = room.zones[static_cast<size_t>(index)];
            title = "Panel button " + std::to_string(b.sala) + ": zone " + Title(zone);
            href = ZoneHref(room, zone);
            break;
          }
        }
        // The button edges are inclusive like those of the zones, hence the added 1 on the right
        // and bottom.
        Area("panel", b.toca.x1, top + b.toca.y1, b.toca.x2 + 1, top + b.toca.y2 + 1, href, title);
      }
    }
    // An area without a link still stops the pointer from reaching the zones listed after it, so
    // this one must follow the buttons and come before the zones.
    Area("panel", 0, kCornerTop, kCornerRight + 1, formats::kAltoPantalla, "",
         "Name panel: the room's zones do not answer here");
  }

  void ZoneTable(const MapRoom& room) {
    if (room.zones.empty()) {
      out_ += "<p class=\"note\">No zones.</p>\n";
      return;
    }
    out_ +=
        "<table>\n<tr><th>zone</th><th>left, top</th><th>width &times; height</th>"
        "<th>command</th><th>hint</th><th>leads to</th></tr>\n";
    for (const MapZone& zone : room.zones) {
      std::string name = html::Text(ZoneLetter(zone.index));
      // More than one button may lead to the same zone, and each adds its note. Buttons are shown
      // counted from 1, as in the titles of PanelAreas.
      for (size_t b = 0; b < room.buttons.size() && b < formats::kBotonesSala; ++b)
        if (room.buttons[b] != formats::kBotonSinZona &&
            formats::ZonaDeBoton(room.buttons[b]) == zone.index)
          name += " <span class=\"note\">(panel button " + std::to_string(b + 1) + ")</span>";
      if (zone.marked) name += " <span class=\"note\">(marked)</span>";
      // A zone without size is told first, as its place no longer matters. The corner counts only
      // in ordinary rooms. If it reached to column 99 and began at row 400, a zone over columns 50
      // to 90 and rows 420 to 450 would lie wholly under it; with columns 50 to 150 it would do so
      // partly and still answer to the right of 99.
      if (zone.x2 < zone.x1 || zone.y2 < zone.y1)
        name += " <strong class=\"bad\">(no width or height: never lit)</strong>";
      else if (!room.Popup() && !room.Catalogue() && zone.x1 <= kCornerRight &&
               zone.y2 >= kCornerTop)
        name += zone.x2 <= kCornerRight && zone.y1 >= kCornerTop
                    ? " <strong class=\"bad\">(under the name panel: never lit)</strong>"
                    : " <span class=\"note\">(partly under the name panel)</span>";
      // Keeps the order of the command's leads, giving for example "clip X, then room Y".
      std::string leads;
      for (const Lead& lead : zone.leads)
        leads += (leads.empty() ? "" : ", then ") + Describe(lead);
      // The row's id is what ZoneHref falls back on and what the legend and the missing rooms link
      // to. Edges are inclusive, so x1 = 10 and x2 = 19 show a width of 10; a width or height of 0
      // or less belongs to a zone noted above as having none.
      out_ += "<tr id=\"" + ZoneId(room, zone) + "\"><td>" + name + "</td><td>" +
              std::to_string(zone.x1) + ", " + std::to_string(zone.y1) + "</td><td>" +
              std::to_string(zone.x2 - zone.x1 + 1) + " &times; " +
              std::to_string(zone.y2 - zone.y1 + 1) + "</td><td><code>" + html::Text(zone.command) +
              "</code></td><td>" +
              (zone.hint == formats::kNulo ? "<span class=\"note\">none</span>"
                                           : html::Text(zone.hint)) +
              "</td><td>" + leads + "</td></tr>\n";
    }
    out_ += "</table>\n";
  }

  void Catalogues() {
    out_ += "<section id=\"catalogues\">\n<h2>Catalogue pages</h2>\n";
    for (const MapRoom& room : map_.rooms) {
      if (!room.Catalogue()) continue;
      const auto s = shots_.rooms.find(room.name);
      // The heading is written even when there are no pages, because the room's article links to
      // this id for any catalogue room.
      out_ += "<h3 id=\"catalogue-" + html::Id(room.name) + "\">" +
              Link(RoomHref(room.name), html::Text(room.name)) + ": database/" +
              html::Text(room.catalogue) + "</h3>\n";
      if (s == shots_.rooms.end() || s->second.pages.empty()) {
        out_ += "<p class=\"note\">No pages.</p>\n";
        continue;
      }
      for (const Shot& page : s->second.pages)
        out_ += Figure("", page.file, html::Text(page.label), 320, 240);
    }
    out_ += "</section>\n";
  }

  void Products() {
    out_ += "<section id=\"products\">\n<h2>Product pages</h2>\n";
    for (const MapRoom& room : map_.rooms) {
      if (!room.Catalogue()) continue;
      const auto s = shots_.rooms.find(room.name);
      // As with the pages, the heading and its id come before the test for an empty list, so the
      // "products" link of the room has a target.
      out_ += "<h3 id=\"products-" + html::Id(room.name) + "\">" +
              Link(RoomHref(room.name), html::Text(room.name)) + "</h3>\n";
      if (s == shots_.rooms.end() || s->second.products.empty()) {
        out_ += "<p class=\"note\">No products.</p>\n";
        continue;
      }
      for (const Shot& product : s->second.products)
        out_ += Figure("", product.file, html::Text(product.label), 320, 240);
    }
    out_ += "</section>\n";
  }

  void PicturesAndClips() {
    // Figures come from the shots that succeeded and carry the ids that Href looks for; failures
    // follow as plain lines without an id. Height 0 leaves the shape to the browser, as clips and
    // pictures have no fixed size here.
    out_ += "<section id=\"pictures\">\n<h2>Pictures and clips</h2>\n";
    for (const auto& [name, shot] : shots_.pictures)
      out_ += Figure("picture-" + html::Id(name), shot.file,
                     "misc/" + html::Text(name) + ".grf (command E)", 320, 0);
    for (const auto& [name, shot] : shots_.clips)
      out_ += Figure("clip-" + html::Id(name), shot.file,
                     "rooms/" + html::Text(name) + ".anm, its middle frame", 320, 0);
    for (const auto& [name, error] : shots_.picture_errors)
      out_ += "<p class=\"bad\">Picture misc/" + html::Text(name) + ".grf: " + html::Text(error) +
              "</p>\n";
    for (const auto& [name, error] : shots_.clip_errors)
      out_ += "<p class=\"bad\">Clip rooms/" + html::Text(name) + ".anm: " + html::Text(error) +
              "</p>\n";
    out_ += "</section>\n";
  }

  void Dialogs() {
    out_ += "<section id=\"dialogs\">\n<h2>Dialogs</h2>\n";
    // Both sizes are 0, so the dialogs appear at their own size.
    for (const Shot& d : shots_.dialogs)
      out_ += Figure(html::Id(d.file), d.file, html::Text(d.label), 0, 0);
    for (const std::string& e : shots_.dialog_errors)
      out_ += "<p class=\"bad\">" + html::Text(e) + "</p>\n";
    out_ += "</section>\n";
  }

  const StoreMap& map_;
  const ShotList& shots_;
  const SheetOptions& options_;
  // The page so far. Sections only add to its end, so the order of the calls in Build is the order
  // on the page.
  std::string out_;
};

}  // namespace

// Makes the text only and touches no file. The temporary Page lives until Build has returned, so
// its references stay valid.
std::string ContactSheet(const StoreMap& map, const ShotList& shots, const SheetOptions& options) {
  return Page(map, shots, options).Build();
}

// Reads the store's map, draws the shots it calls for, then writes the page, which needs both.
// Raises when the store is no folder. The extension is used only for the page's links and is not
// handed to RenderShots, so the caller has to give the one the picture files end up with.
ContactSheetRun MakeContactSheet(const std::string& store, const std::string& out,
                                 const std::string& image_extension,
                                 void (*progress)(const std::string& file)) {
  // With an error code is_directory returns false instead of raising, so a path that can't be
  // examined gets the same message as one that is absent.
  std::error_code error;
  if (!fs::is_directory(store, error))
    throw std::runtime_error("the store folder " + store + " does not exist");
  ContactSheetRun run;
  run.map = ReadStoreMap(store);
  run.shots = RenderShots(store, out, run.map, progress);
  SheetOptions options;
  // Only for display: the path is made absolute and its "." and ".." parts are folded, so
  // "a/../store" is shown as the full path ending in "store".
  options.store_folder = fs::absolute(store).lexically_normal().string();
  options.image_extension = image_extension;
  // The page goes into the folder given to RenderShots, since its pictures are linked by bare file
  // name.
  run.page = (fs::absolute(out) / "index.html").string();
  // A new file, never written through a link planted in the output folder.
  platform::WriteNewFile(run.page, ContactSheet(run.map, run.shots, options));
  return run;
}

}  // namespace shots
