// A stand-in for the Winamp player, for tests: a hidden main window of class
// "Winamp v1.x" that keeps a playlist and a play state, answers the queries
// and obeys the buttons the program uses, and logs every message it gets to
// fakeamp.log beside its program file (one line each: "query CODE WPARAM",
// "command ID", "copydata PATH").
//
// Command line: /add "path" (repeatable) adds to the playlist; when another
// instance runs, the paths are handed to it with WM_COPYDATA and this one
// exits. /hang makes every query wait 3 s before answering, as a slow player;
// /freeze makes the first query stop all message handling for 30 s, as a
// player that has hung; /slowwrite MS makes query 120 take MS milliseconds,
// with the playlist file half written meanwhile, as a long playlist does;
// /slowadd MS makes each file handed over by another instance take MS
// milliseconds, so that instance ends only after that time; /checkfiles
// makes it look for each file it is given, as a player opening it does, in
// its own code page, and log "found PATH" or "missing PATH" after it.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr char kClass[] = "Winamp v1.x";
constexpr ULONG_PTR kCopyAdd = 1;
constexpr LRESULT kVersion = 0x2081;

std::vector<std::string> playlist;
int position = 0;  // from 0
int state = 0;     // 0 stopped, 1 playing, 3 paused
bool hang = false;
bool freeze = false;
DWORD slow_write_ms = 0;
DWORD slow_add_ms = 0;
bool check_files = false;
std::string folder;  // with a trailing "\"

void Log(const std::string& line) {
  // Opened per line, so a test reads every line at once.
  if (FILE* log = std::fopen((folder + "fakeamp.log").c_str(), "ab")) {
    std::fputs((line + "\r\n").c_str(), log);
    std::fclose(log);
  }
}

// Takes a file into the playlist, looking for it first when asked to.
void Take(const std::string& path) {
  if (check_files)
    Log((GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES ? "found " : "missing ") +
        path);
  playlist.push_back(path);
}

void WritePlaylist() {
  std::string text = "#EXTM3U\r\n";
  for (const std::string& entry : playlist) text += entry + "\r\n";
  if (FILE* file = std::fopen((folder + "winamp.m3u").c_str(), "wb")) {
    const size_t half = slow_write_ms ? text.size() / 2 : text.size();
    std::fwrite(text.data(), 1, half, file);
    if (slow_write_ms) {
      std::fflush(file);
      Sleep(slow_write_ms);
      std::fwrite(text.data() + half, 1, text.size() - half, file);
    }
    std::fclose(file);
  }
}

LRESULT Answer(WPARAM wparam, LPARAM lparam) {
  switch (lparam) {
    case 0:
      return kVersion;
    case 104:
      return state;
    case 120:
      WritePlaylist();
      return position;
    case 121: {
      auto wanted = static_cast<INT_PTR>(wparam);
      if (wanted >= 0 && wanted < static_cast<INT_PTR>(playlist.size()))
        position = static_cast<int>(wanted);
      return 0;
    }
    case 124:
      return static_cast<LRESULT>(playlist.size());
    case 125:
      return position;
    default:
      return 0;
  }
}

void Press(int id) {
  int last = static_cast<int>(playlist.size()) - 1;
  switch (id) {
    case 40044:
      if (position > 0) --position;
      break;
    case 40045:
      if (!playlist.empty()) state = 1;
      break;
    case 40046:
      if (state == 1)
        state = 3;
      else if (state == 3)
        state = 1;
      break;
    case 40047:
      state = 0;
      break;
    case 40048:
      if (position < last) ++position;
      break;
  }
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_USER:
      Log("query " + std::to_string(lparam) + " " +
          std::to_string(static_cast<long long>(static_cast<INT_PTR>(wparam))));
      if (hang) Sleep(3000);
      if (freeze) {
        freeze = false;
        Sleep(30000);
      }
      return Answer(wparam, lparam);
    case WM_COMMAND:
      Log("command " + std::to_string(LOWORD(wparam)));
      Press(LOWORD(wparam));
      return 0;
    case WM_COPYDATA: {
      auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lparam);
      if (data->dwData != kCopyAdd) return FALSE;
      std::string path(static_cast<const char*>(data->lpData), data->cbData);
      Log("copydata " + path);
      Take(path);
      Sleep(slow_add_ms);
      return TRUE;
    }
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcA(window, message, wparam, lparam);
}

// Splits the command line at blanks outside double quotes, dropping the quotes.
std::vector<std::string> Arguments(const char* line) {
  std::vector<std::string> words;
  std::string word;
  bool quoted = false, any = false;
  for (const char* c = line; *c; ++c) {
    if (*c == '"') {
      quoted = !quoted;
      any = true;
    } else if ((*c == ' ' || *c == '\t') && !quoted) {
      if (any) words.push_back(word);
      word.clear();
      any = false;
    } else {
      word += *c;
      any = true;
    }
  }
  if (any) words.push_back(word);
  return words;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  char module[MAX_PATH];
  DWORD length = GetModuleFileNameA(nullptr, module, MAX_PATH);
  folder.assign(module, length);
  folder.erase(folder.find_last_of('\\') + 1);

  std::vector<std::string> adds;
  std::vector<std::string> words = Arguments(GetCommandLineA());
  for (size_t i = 1; i < words.size(); ++i) {
    if (_stricmp(words[i].c_str(), "/hang") == 0)
      hang = true;
    else if (_stricmp(words[i].c_str(), "/freeze") == 0)
      freeze = true;
    else if (_stricmp(words[i].c_str(), "/slowwrite") == 0 && i + 1 < words.size())
      slow_write_ms = static_cast<DWORD>(std::strtoul(words[++i].c_str(), nullptr, 10));
    else if (_stricmp(words[i].c_str(), "/slowadd") == 0 && i + 1 < words.size())
      slow_add_ms = static_cast<DWORD>(std::strtoul(words[++i].c_str(), nullptr, 10));
    else if (_stricmp(words[i].c_str(), "/checkfiles") == 0)
      check_files = true;
    else if (_stricmp(words[i].c_str(), "/add") == 0 && i + 1 < words.size())
      adds.push_back(words[++i]);
  }

  if (HWND running = FindWindowA(kClass, nullptr)) {
    for (const std::string& path : adds) {
      COPYDATASTRUCT data{kCopyAdd, static_cast<DWORD>(path.size()),
                          const_cast<char*>(path.data())};
      SendMessageA(running, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
    }
    return 0;
  }
  for (const std::string& path : adds) Take(path);

  WNDCLASSA window_class{};
  window_class.lpfnWndProc = WindowProc;
  window_class.hInstance = instance;
  window_class.lpszClassName = kClass;
  RegisterClassA(&window_class);
  // Top-level (FindWindowA finds no message-only window), never shown.
  if (!CreateWindowExA(0, kClass, "fakeamp", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr,
                       instance, nullptr))
    return 1;
  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  return 0;
}
