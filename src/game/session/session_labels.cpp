// The interface labels of the three languages. Polish and German texts are
// written here without their accented letters, which the fonts' code page
// places outside ASCII.
#include "game/session/session.h"

namespace {

// The table's texts are listed by position, in the same order as in the other two tables. A text
// moved in one table shows up in another label's place only in that language. The last two braces
// each hold three values, and those values go together by position.
constexpr LanguageLabels kEnglish = {
    "Pointer", "Take", "Hit", "Examine", "Colt", "/3SELECT", "AUTOSAVE", "Quick Save",
    "/2- Rusk Dorvano -", "Load a game", "Save the game", "Game controls", "Audio controls",
    "Quit playing", "Resume game", "Which game would you like to reload=?", "Select position to save to:",
    "Cancel", "Walk speed", "Talk interruption", "Dialogue subtitles", "On", "Off", "Main menu",
    "Audio controls", "Music volume", "SFX volume", "Talking volume",
    "Are you sure you want to quit playing=?", " Yes ", " No ", "About game", "Ok", "Start a new game",
    "Show bullet", "Reverse stereo", "OPEN ERROR:|", "WRITE ERROR=!", "READ ERROR=!", " REPEAT ",
    "  QUIT  ", "Decrease music volume during dialogue", "Pseudo surround music",
    {"That won't amount to anythin'.", "A guy could do somethin' good with that.", "Bad idea."},
    {280, 275, 80},
};

// Chosen when the language letter is 'P'.
constexpr LanguageLabels kPolish = {
    "Wskaznik", "Zabierz", "Uderz", "Obejrzyj", "Colt", "/3WYBIERZ", "AUTO - ZAPIS", "Szybki Zapis",
    "/2- Rusk Dorvano -", "Wczytaj gre", "Zapisz gre", "Opcje gry", "Opcje audio", "Zakoncz gre",
    "Powrot do gry", "Ktora gre wczytac=?", "Wybierz miejsce zapisu:", "Anuluj", "Szybkosc chodu",
    "Przerywanie mowy", "Napisy dialogow", "Tak", "Nie", "Menu glowne", "Opcje Audio", "Glosnosc muzyki",
    "Glosnosc efektow", "Glosnosc mowy", "Czy na pewno chcesz zakonczyc gre=?", " Tak ", " Nie ", "O grze",
    "Ok", "Nowa gra", "Pokaz naboj", "Odwroc stereo", "BLAD OTWARCIA:|", "BLAD ZAPISU=!", "BLAD ODCZYTU=!",
    " PONOW ", " WYJDZ ", "Przyciszaj muzyke podczas dialogow", "Pseudo surround muzyki",
    {"Nic z tego nie bedzie.", "Z tym da sie zrobic cos lepszego.", "Zly pomysl."},
    {245, 265, 185},
};

// Chosen for the letter 'D', not 'G'. A 'G' falls through to English.
constexpr LanguageLabels kGerman = {
    "Gehe zu, Sprechen", "Nehmen", "Schlagen", "Betrachten", "Waffe", "/3AUSWAHL", "AUTOSAVE",
    "Schnellspeichern", "/2- Rusk Dorvano -", "Spiel laden", "Aktuelles Spiel speichern", "Spielsteuerung",
    "Audio-Steuerung", "Spiel beenden", "Spiel fortsetzen", "Welches Spiel soll geladen werden=?",
    "Speicherplatz waehlen:", "Abbruch", "Laufgeschwindigkeit", "Sprachunterbrechung", "Dialogtext", "An",
    "Aus", "Hauptmenue", "Audio-Steuerung", "Musiklautstaerke", "Effektlautstaerke", "Sprachlautstaerke",
    "Wollen Sie das Spiel wirklich beenden=?", " Ja ", " Nein ", "Spiel-Info", "Ok", "Neues Spiel beginnen",
    "Patrone zeigen", "Stereo umkehren", "FEHLER BEIM OEFFNEN:|", "SCHREIBFEHLER=!", "LESEFEHLER=!",
    "WIEDERHOLEN", " ABBRECHEN ", "Leisere Musik beim Dialog", "Pseudo-Surround Musik",
    {"So wird das wohl nichts.", "Damit kann man sicherlich etwas gescheiteres anstellen.", "Keine gute Idee."},
    {220, 275, 150},
};

// Per-session: the language the session plays in.
char session_language = 'E';

}  // namespace

// Comparison is exact and case-sensitive, so 'p' or 'd' returns English like any other unknown
// letter. The returned reference points at a namespace-scope constexpr table, so it stays valid
// for the program's whole run.
const LanguageLabels& LabelsFor(char language) {
  switch (language) {
    case 'P':
      return kPolish;
    case 'D':
      return kGerman;
    default:
      return kEnglish;
  }
}

// Follows session_language, which is 'E' until SetLanguage is called, so calls made before that
// return English.
const LanguageLabels& Labels() { return LabelsFor(session_language); }

namespace session_internal {
// Stores the letter unchecked. An unknown letter is not an error; Labels() then returns English.
// References obtained before this call keep pointing at the earlier table.
void SetLanguage(char language) { session_language = language; }
}  // namespace session_internal
