// Rendering a store for its contact sheet. One screen is set up as the program sets it up and
// every room is loaded into it in turn, so each shot is what the program shows.
#include "renderer.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>

#include "app/entrada.h"
#include "check/lit_zones.h"
#include "dialogs/menu.h"
#include "dialogs/question.h"
#include "dialogs/web.h"
#include "formats/ficheros.h"
#include "formats/geometria.h"
#include "platform/clips/clip_decoder.h"
#include "platform/files/new_file.h"
#include "platform/files/paths.h"
#include "platform/headless/headless_backend.h"
#include "platform/pictures/bitmap.h"
#include "platform/window/application.h"
#include "screen/pantalla.h"
#include "screen/pregunta.h"

namespace shots {
namespace {

namespace fs = std::filesystem;

// Drives one screen through the whole store and collects the results in list_. The order is SetUp,
// then Room for each room, then Picture, Clip and Dialogs, and Take last. Each step catches its
// own exceptions and records them, so one broken room or file does not end the run.
class Renderer {
 public:
  Renderer(const std::string& store, fs::path out, void (*progress)(const std::string&))
      : root_(fs::absolute(store).lexically_normal().string()),
        out_(std::move(out)),
        progress_(progress) {
    // Store file names are appended straight to root_, so it has to end in a slash. It is
    // absolute, so the change of current folder below does not affect it.
    if (root_.empty() || root_.back() != '/') root_ += '/';
    auto backend = std::make_unique<platform::HeadlessBackend>();
    // The pointer is taken before the move empties backend. The application owns the backend from
    // then on, so backend_ is valid only while app_ lives.
    backend_ = backend.get();
    backend_->keep_frames = false;
    app_ = std::make_unique<platform::Application>(std::move(backend));
    app_->title = "Brindock";
    app_->SetExeFolder(root_);
    // Font files, strip fonts and the question dialog's pictures are looked up from here.
    app_->SetCurrentFolder(root_);
    const brindock::Formularios formularios = brindock::CreaFormularios(*app_);
    screen_ = &formularios.pantalla;
    menu_ = &formularios.menu;
  }

  // Sets the screen up as the program does, entering at `entry`.
  void SetUp(const std::string& entry) {
    try {
      screen_->Recupera();  // the saved choices, or their defaults
      screen_->Entrada = entry;
      brindock::AbrePantalla(*screen_);
      app_->ProcessMessages();
    } catch (const std::exception& e) {
      list_.setup_error = e.what();
    }
    // Read outside the try, so the height is recorded even when the set-up stopped halfway.
    list_.panel_height = screen_->Panel.Height();
  }

  void Room(const MapRoom& room) {
    // Creates the room's entry before anything can fail, so the catch below has a place for the
    // error. References into a std::map stay valid when other rooms are added.
    RoomShots& shots = list_.rooms[room.name];
    const std::string part = FileNamePart(room.name);
    try {
      // A pop-up is opened from a room whose panel has slid out, as its zone commands do.
      if (room.Popup()) screen_->EscondePanel();
      screen_->CargaSala(room.name);
      app_->ProcessMessages();
      if (screen_->Modo == brindock::mdCatalogo) {
        // A catalogue room has its pages and products drawn instead of the plain, outlined and
        // hover shots, and its first page serves as the unlit one.
        Catalogue(part, shots);
        if (!shots.pages.empty()) shots.unlit = shots.pages.front().file;
        return;
      }
      shots.unlit = Save(*screen_, "room-" + part);
      // Done before the pointer moves, because Outline copies the composed screen and a lit zone
      // would show up in that copy.
      if (room.catalogue == formats::kSinCatalogo) Outline(part, shots);
      if (screen_->Zonas.Empty()) return;
      const brindock::TZona& z = *screen_->Zonas.Objects(0);
      // The middle of the first zone, in whole pixels: X1 10 and X2 59 give x 34.
      int x = (z.X1 + z.X2) / 2, y = (z.Y1 + z.Y2) / 2;
      // Keep the pointer off the name panel, which would take the hover itself.
      if (screen_->Modo != brindock::mdVentana && formats::EnEsquinaPanel(x, y))
        y = std::max(z.Y1, formats::kEsquinaPanelArriba - 8);
      // The move takes effect through the message loop, so messages are processed before the shot
      // is saved.
      backend_->MoveMouse(x, y);
      app_->ProcessMessages();
      shots.hover = Save(*screen_, "room-" + part + "-hover");
      // Takes the pointer away from this zone's middle, so that the next room is not loaded with
      // it still there.
      backend_->MoveMouse(639, 0);
      app_->ProcessMessages();
    } catch (const std::exception& e) {
      shots.error = e.what();
    }
  }

  // The room's zones held against its lit picture as the validator holds them; what disagrees
  // is outlined on a copy of the room's shot.
  void Outline(const std::string& part, RoomShots& shots) {
    // Each block carries its zone's index as id, which is how the entries of light.dark lead back
    // to Zonas below.
    std::vector<check::ZoneBlock> blocks;
    for (int i = 0; i < screen_->Zonas.Count(); ++i) {
      const brindock::TZona& z = *screen_->Zonas.Objects(i);
      formats::ZonaLeida read;
      read.x1 = z.X1;
      read.y1 = z.Y1;
      read.x2 = z.X2;
      read.y2 = z.Y2;
      blocks.push_back({i, check::LitBlock(read)});
    }
    // Stays a default Rect for a pop-up or when the panel has no picture; otherwise it is the part
    // of the screen that the panel takes up.
    platform::Rect strip;
    if (screen_->Modo != brindock::mdVentana && !screen_->Panel.Empty())
      strip = formats::FranjaPanel(screen_->Panel.Width(), screen_->Panel.Height());
    const check::LitZones light =
        check::CompareLit(screen_->ImagenBase, screen_->ImagenLuz, blocks, strip);
    const std::vector<int> unreached = light.Unreached();
    // Returning here leaves shots.outlined empty, which tells the page that picture and zones
    // agree.
    if (unreached.empty() && light.dark.empty()) return;
    // A separate copy of the frame, so the outlines are not drawn on the screen itself and cannot
    // appear in the hover shot.
    platform::Surface frame = screen_->ComposeFrame();
    platform::Bitmap b(frame.width, frame.height);
    b.GetSurface().pixels = std::move(frame.pixels);
    for (const int id : unreached) {
      const platform::Rect box = light.regions[static_cast<size_t>(id)].box;
      Frame(b, box, kUnreachedOutline);
      shots.unreached.push_back(check::BoxText(box));
    }
    for (const int index : light.dark) {
      const brindock::TZona& z = *screen_->Zonas.Objects(index);
      // A zone's X2 and Y2 belong to the zone, while a Rect ends one past its last pixel: columns
      // 10 to 59 become left 10, right 60.
      Frame(b, platform::Rect{z.X1, z.Y1, z.X2 + 1, z.Y2 + 1}, kDarkZoneOutline);
      shots.dark_zones.push_back(index);
    }
    shots.outlined = Save(b, "room-" + part + "-outlined");
  }

  // A frame two pixels wide just outside `r` (inside it where the screen ends).
  static void Frame(platform::Bitmap& b, const platform::Rect& r, platform::Color color) {
    // Grows the box by two pixels on each side, clips it to the bitmap and fills four bars along
    // its inner edge. A box from 10 to 60 gets bars at columns 8-9 and 60-61. A box starting at
    // column 0 is clipped there, so its left bar covers columns 0-1, inside the box.
    platform::Canvas& c = b.GetCanvas();
    c.brush_color = color;
    const platform::Rect outer =
        platform::Rect{r.left - 2, r.top - 2, r.right + 2, r.bottom + 2}.Intersect(
            {0, 0, b.Width(), b.Height()});
    c.FillRect({outer.left, outer.top, outer.right, outer.top + 2});
    c.FillRect({outer.left, outer.bottom - 2, outer.right, outer.bottom});
    c.FillRect({outer.left, outer.top, outer.left + 2, outer.bottom});
    c.FillRect({outer.right - 2, outer.top, outer.right, outer.bottom});
  }

  void Catalogue(const std::string& part, RoomShots& shots) {
    const int count = screen_->Articulos.Count();
    // Four articles to a page: nine articles give first 0, 4 and 8, saved as pages 1, 2 and 3. The
    // test for 0 makes an empty catalogue still yield one page, which Room then uses as its unlit
    // shot.
    for (int first = 0; first == 0 || first < count; first += 4) {
      screen_->PrimerArticulo = first;
      screen_->DibujaCatalogo();
      const std::string page = std::to_string(first / 4 + 1);
      shots.pages.push_back({Save(*screen_, "catalogue-" + part + "-page" + page), "page " + page});
    }
    // Strings and Objects are read at the same index: the key names the file, and key and article
    // name together make the label.
    for (int i = 0; i < count; ++i) {
      screen_->ArticuloActual = i;
      screen_->DibujaProducto();
      const std::string& key = screen_->Articulos.Strings(i);
      shots.products.push_back({Save(*screen_, "product-" + part + "-" + FileNamePart(key)),
                                key + ": " + screen_->Articulos.Objects(i)->Nombre});
    }
  }

  // Command E shows misc\<name>.grf over the screen from its top-left corner.
  void Picture(const std::string& name) {
    // Several zones may lead to the same picture. A name is tried once, whether it worked or
    // failed, so its file is written once and its error recorded once.
    if (list_.pictures.count(name) || list_.picture_errors.count(name)) return;
    try {
      platform::Bitmap picture;
      picture.LoadFromFile(root_ + formats::ImagenOrden(name));
      list_.pictures[name] = {Save(picture, "picture-" + FileNamePart(name)), name};
    } catch (const std::exception& e) {
      list_.picture_errors[name] = e.what();
    }
  }

  // A clip is shown by its middle frame, at the clip's own size.
  void Clip(const std::string& name) {
    if (list_.clips.count(name) || list_.clip_errors.count(name)) return;
    try {
      platform::ClipDecoder clip(platform::ResolvePath(root_ + formats::FicheroClip(name)));
      const double middle = clip.DurationSeconds() / 2;
      platform::ClipDecoder::Frame frame, shown;
      bool any = false;
      // Frames are read in order and the last one not later than the middle is kept. With frames
      // at 0, 1, 2 and 3 seconds and a duration of 4, the frame at 2 is kept and reading the one
      // at 3 ends the loop. The first frame is accepted whatever its time, so a clip reporting no
      // duration still gives a picture.
      while (clip.NextFrame(frame)) {
        if (any && frame.time > middle) break;
        shown = std::move(frame);
        any = true;
      }
      // Caught just below, so an empty clip is listed among the clip errors.
      if (!any) throw std::runtime_error("the clip has no frame");
      platform::Bitmap b(shown.image.width, shown.image.height);
      b.GetSurface().pixels = std::move(shown.image.pixels);
      list_.clips[name] = {Save(b, "clip-" + FileNamePart(name)), name};
    } catch (const std::exception& e) {
      list_.clip_errors[name] = e.what();
    }
  }

  void Dialogs() {
    // The text is held by reference, so each row must refer to a constant that outlives the table.
    struct Question {
      const char* file;
      const char* label;
      bool style_b;
      const brindock::TextoPregunta& text;
    };
    const Question questions[] = {
        {"dialog-question", "before a web page is opened", brindock::kEstiloPanel,
         brindock::kPreguntaWeb},
        {kQuestionShot, "command P", brindock::kEstiloOrdenes, brindock::kPreguntaSinOpciones},
        {kExitShot, "command Q", brindock::kEstiloOrdenes, brindock::kPreguntaSalir},
        {kPanelExitShot, "the name panel's exit button", brindock::kEstiloPanel,
         brindock::kPreguntaSalir},
    };
    // Every question gets a new form and its own call of Dialog, so a failure in one leaves the
    // others to be drawn. Paint and mouse move are called directly on the form, without the
    // message loop.
    for (const Question& q : questions)
      Dialog(q.file, q.label, [&] {
        auto d = platform::MakeForm<brindock::TDialogo>();
        d->Ruta = screen_->Ruta;
        d->EstiloB = q.style_b;
        d->Linea1 = q.text.Linea1;
        d->Linea2 = q.text.Linea2;
        d->Linea3 = q.text.Linea3;
        d->FormPaint();
        d->FormMouseMove(0, 100, 80);
        Save(*d, q.file);
      });
    Dialog(kWebShot, "web-page dialog (the name panel's web button)", [&] {
      auto w = platform::MakeForm<brindock::TWebForm>();
      w->Ruta = screen_->Ruta;
      w->FormPaint();
      Save(*w, "dialog-web");
      w->FormMouseMove(0, 220, 140);
      Save(*w, "dialog-web-hover");
    });
    // The drawing above saves two files but Dialog lists only the first. The hover shot is added
    // only if that entry is the latest one; after a failure the last entry is an earlier dialog or
    // there is none.
    if (!list_.dialogs.empty() && list_.dialogs.back().file == kWebShot)
      list_.dialogs.push_back({"dialog-web-hover", "web-page dialog, a page under the pointer"});
    Dialog(kGameMenuShot, "game menu (command W)", [&] {
      menu_->FormPaint();
      Save(*menu_, kGameMenuShot);
    });
  }

  // Moves the results out, so it must be the last call on the renderer.
  ShotList Take() { return std::move(list_); }

 private:
  // The dialog is listed only after draw returns, so an entry in dialogs means that its file was
  // written. A failure is kept as the file name followed by the message.
  template <typename Draw>
  void Dialog(const std::string& file, const std::string& label, Draw draw) {
    try {
      draw();
      list_.dialogs.push_back({file, label});
    } catch (const std::exception& e) {
      list_.dialog_errors.push_back(file + ": " + e.what());
    }
  }

  std::string Save(platform::Form& form, const std::string& name) {
    platform::Surface frame = form.ComposeFrame();
    platform::Bitmap b(frame.width, frame.height);
    b.GetSurface().pixels = std::move(frame.pixels);
    return Save(b, name);
  }

  // Returns the name without its extension, which callers store as Shot::file. The count and the
  // progress call come after the write, so a file that failed is neither counted nor reported.
  std::string Save(const platform::Bitmap& b, const std::string& name) {
    // Written by native path: the name is the store's text, not a store path. A new file each
    // time, so that a link planted in a shared output folder is never written through.
    platform::WriteNewFile((out_ / (name + ".bmp")).string(), b.EncodeBmp());
    ++list_.files;
    if (progress_) progress_(name);
    return name;
  }

  std::string root_;
  fs::path out_;
  void (*progress_)(const std::string&);
  platform::HeadlessBackend* backend_ = nullptr;
  std::unique_ptr<platform::Application> app_;
  brindock::TPantalla* screen_ = nullptr;
  brindock::TMenuJuego* menu_ = nullptr;
  ShotList list_;
};

}  // namespace

std::string FileNamePart(const std::string& text) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string part;
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    // The percent sign is escaped too, which keeps different names apart: "a/b" becomes "a%2Fb",
    // while a name that already reads "a%2Fb" becomes "a%252Fb".
    if (c == '/' || c == '%' || c < 0x20 || c == 0x7F) {
      part += '%';
      part += kHex[c >> 4];
      part += kHex[c & 15];
    } else {
      part += ch;
    }
  }
  return part;
}

ShotList RenderShots(const std::string& store, const std::string& out, const StoreMap& map,
                     void (*progress)(const std::string& file)) {
  // Made absolute before the Renderer exists, because its constructor changes the current folder
  // and a relative path would then point into the store.
  const fs::path folder = fs::absolute(out);
  fs::create_directories(folder);
  Renderer r(store, folder, progress);
  // The program's own entry room when it exists, else the first room there is.
  r.SetUp(map.rooms.empty() ? formats::kSalaFuera : map.rooms.front().name);
  for (const MapRoom& room : map.rooms) r.Room(room);
  for (const MapRoom& room : map.rooms)
    for (const MapZone& zone : room.zones)
      for (const Lead& lead : zone.leads) {
        // Leads marked missing are skipped, so they do not turn up again as picture or clip
        // errors.
        if (lead.missing) continue;
        if (lead.kind == Lead::kPicture) r.Picture(lead.name);
        if (lead.kind == Lead::kClip) r.Clip(lead.name);
      }
  r.Dialogs();
  return r.Take();
}

}  // namespace shots
