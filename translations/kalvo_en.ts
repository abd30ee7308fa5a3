<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
<context>
    <name>KalvoMainU::Messages</name>
    <message>
        <source>&apos;%1&apos; ist keine gültige Zeitverschiebung. Beispiele: +1:00, -0:03:20, -1 02:00</source>
        <translation>&apos;%1&apos; is not a valid time shift. Examples: +1:00, -0:03:20, -1 02:00</translation>
    </message>
    <message>
        <source>Fehler bei Bereichsprüfung</source>
        <translation>Range check error</translation>
    </message>
    <message>
        <source>Integerüberlauf</source>
        <translation>Integer overflow</translation>
    </message>
    <message>
        <source>Division durch Null</source>
        <translation>Division by zero</translation>
    </message>
    <message>
        <source>&apos;%1&apos; ist kein gültiger Integerwert</source>
        <translation>&apos;%1&apos; is not a valid integer value</translation>
    </message>
    <message>
        <source>Ungültiges Argument für Codierung des Datums</source>
        <translation>Invalid argument for date encoding</translation>
    </message>
    <message>
        <source>Datei %1 kann nicht geöffnet werden</source>
        <translation>File %1 cannot be opened</translation>
    </message>
    <message>
        <source>Datei %1 kann nicht gelesen werden: %2</source>
        <translation>File %1 cannot be read: %2</translation>
    </message>
    <message>
        <source>Datei %1 kann nicht umbenannt werden: %2</source>
        <translation>File %1 cannot be renamed: %2</translation>
    </message>
    <message>
        <source>Unbekannter Fehler</source>
        <translation>Unknown error</translation>
    </message>
    <message>
        <source>nicht mehr vorhanden</source>
        <translation>no longer there</translation>
    </message>
    <message>
        <source>durch eine andere Datei ersetzt</source>
        <translation>replaced by another file</translation>
    </message>
    <message>
        <source>seit dem Umbenennen geändert</source>
        <translation>changed since the rename</translation>
    </message>
    <message>
        <source>der alte Name ist vergeben</source>
        <translation>the old name is taken</translation>
    </message>
    <message>
        <source>Nicht zurückbenannt:</source>
        <translation>Not renamed back:</translation>
    </message>
    <message>
        <source>%1 → %2: %3</source>
        <translation>%1 → %2: %3</translation>
    </message>
    <message numerus="yes">
        <source>… und %Ln weitere.</source>
        <translation>
            <numerusform>… and %Ln more.</numerusform>
            <numerusform>… and %Ln more.</numerusform>
        </translation>
    </message>
    <message>
        <source>Ordner %1 kann nicht gelesen werden: %2</source>
        <translation>Folder %1 cannot be read: %2</translation>
    </message>
    <message>
        <source>Diese Ordner konnten nicht gelesen werden, ihre Dateien fehlen in der Liste:</source>
        <translation>These folders could not be read; their files are missing from the list:</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>KalvoMainU::Preview</name>
    <message>
        <source>Den neuen Namen „%1“ hat schon eine Datei dieses Ordners.</source>
        <translation>A file of this folder already has the new name “%1”.</translation>
    </message>
    <message>
        <source>Den neuen Namen „%1“ hat schon ein Unterordner dieses Ordners.</source>
        <translation>A subfolder of this folder already has the new name “%1”.</translation>
    </message>
    <message>
        <source>Den neuen Namen „%1“ bekommt schon „%2“, weiter oben ausgewählt.</source>
        <translation>“%2”, selected further up, already gets the new name “%1”.</translation>
    </message>
    <message>
        <source>bleibt: schon so benannt</source>
        <translation>kept: already named so</translation>
    </message>
    <message>
        <source>bleibt: neuer Name vergeben</source>
        <translation>kept: new name taken</translation>
    </message>
    <message>
        <source>bleibt: Datei fehlt</source>
        <translation>kept: file missing</translation>
    </message>
    <message>
        <source>bleibt: Bild wird nicht umbenannt</source>
        <translation>kept: picture not renamed</translation>
    </message>
    <message>
        <source>Fehler: %1</source>
        <translation>Error: %1</translation>
    </message>
    <message>
        <source>Keine Datei umbenannt, %L1 behalten, dann angehalten.</source>
        <translation>No file renamed, %L1 kept, then stopped.</translation>
    </message>
    <message>
        <source>Keine Datei umbenannt, %L1 behalten.</source>
        <translation>No file renamed, %L1 kept.</translation>
    </message>
    <message numerus="yes">
        <source>%Ln Datei(en) umbenannt, %L1 behalten, dann angehalten; Rückgängig (Strg+Z) benennt sie zurück.</source>
        <translation>
            <numerusform>%Ln file renamed, %L1 kept, then stopped; Undo (Ctrl+Z) renames it back.</numerusform>
            <numerusform>%Ln files renamed, %L1 kept, then stopped; Undo (Ctrl+Z) renames them back.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln Datei(en) umbenannt, %L1 behalten; Rückgängig (Strg+Z) benennt sie zurück.</source>
        <translation>
            <numerusform>%Ln file renamed, %L1 kept; Undo (Ctrl+Z) renames it back.</numerusform>
            <numerusform>%Ln files renamed, %L1 kept; Undo (Ctrl+Z) renames them back.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln Datei(en) zurückbenannt, %L1 übergangen, dann angehalten; Rückgängig nimmt den Rest zurück.</source>
        <translation>
            <numerusform>%Ln file renamed back, %L1 passed over, then stopped; Undo takes back the rest.</numerusform>
            <numerusform>%Ln files renamed back, %L1 passed over, then stopped; Undo takes back the rest.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln Datei(en) zurückbenannt, %L1 übergangen; Rückgängig nimmt den Lauf davor zurück.</source>
        <translation>
            <numerusform>%Ln file renamed back, %L1 passed over; Undo takes back the run before.</numerusform>
            <numerusform>%Ln files renamed back, %L1 passed over; Undo takes back the run before.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln Datei(en) zurückbenannt, %L1 übergangen.</source>
        <translation>
            <numerusform>%Ln file renamed back, %L1 passed over.</numerusform>
            <numerusform>%Ln files renamed back, %L1 passed over.</numerusform>
        </translation>
    </message>
    <message>
        <source>Aufgenommen: %1</source>
        <translation>Taken: %1</translation>
    </message>
    <message>
        <source>Aufnahme</source>
        <translation>Taken</translation>
    </message>
    <message>
        <source>Aufnahme (XMP)</source>
        <translation>Taken (XMP)</translation>
    </message>
    <message>
        <source>Aufnahme (IPTC)</source>
        <translation>Taken (IPTC)</translation>
    </message>
    <message>
        <source>Takeout-JSON</source>
        <translation>Takeout JSON</translation>
    </message>
    <message>
        <source>Dateiname</source>
        <translation>File name</translation>
    </message>
    <message>
        <source>Änderungszeit</source>
        <translation>Modification time</translation>
    </message>
    <message>
        <source>folgt dem Bild</source>
        <translation>follows the picture</translation>
    </message>
    <message>
        <source>%1 (nicht verschoben)</source>
        <translation>%1 (not shifted)</translation>
    </message>
    <message>
        <source>Keine Datei ausgewählt.</source>
        <translation>No file selected.</translation>
    </message>
    <message numerus="yes">
        <source>Start benennt %L1 von %Ln ausgewählten Dateien um.</source>
        <translation>
            <numerusform>Start renames %L1 of %Ln selected file.</numerusform>
            <numerusform>Start renames %L1 of %Ln selected files.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Start benennt %L1 von %Ln ausgewählten Dateien um, %L2 noch nicht gelesen.</source>
        <translation>
            <numerusform>Start renames %L1 of %Ln selected file, %L2 not read yet.</numerusform>
            <numerusform>Start renames %L1 of %Ln selected files, %L2 not read yet.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Start benennt %L1 von %Ln ausgewählten Dateien um; der Lauf hält bei %2 an.</source>
        <translation>
            <numerusform>Start renames %L1 of %Ln selected file; the run stops at %2.</numerusform>
            <numerusform>Start renames %L1 of %Ln selected files; the run stops at %2.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Start benennt %L1 von %Ln ausgewählten Dateien um, %L2 noch nicht gelesen; der Lauf hält bei %3 an.</source>
        <translation>
            <numerusform>Start renames %L1 of %Ln selected file, %L2 not read yet; the run stops at %3.</numerusform>
            <numerusform>Start renames %L1 of %Ln selected files, %L2 not read yet; the run stops at %3.</numerusform>
        </translation>
    </message>
    <message>
        <source>Kamera: %1</source>
        <translation>Camera: %1</translation>
    </message>
    <message numerus="yes">
        <source>Liste wird aufgebaut: %L1 Ordner, %Ln Datei(en) gefunden …</source>
        <translation>
            <numerusform>Listing: %Ln file found so far, folders read: %L1 …</numerusform>
            <numerusform>Listing: %Ln files found so far, folders read: %L1 …</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>KalvoMainU::TFolderListModel</name>
    <message>
        <source>Neuer Name: %1</source>
        <translation>New name: %1</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Größe</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>Geändert am</source>
        <translation>Modified</translation>
    </message>
    <message>
        <source>Neuer Name</source>
        <translation>New name</translation>
    </message>
    <message>
        <source>Datum aus</source>
        <translation>Date from</translation>
    </message>
</context>
<context>
    <name>KalvoMainU::TFormMain</name>
    <message>
        <source>2. Modus einstellen:</source>
        <translation>2. Choose the mode:</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>1. Ordner auswählen:</source>
        <translation>1. Choose a folder:</translation>
    </message>
    <message>
        <source>3. Dateien auswählen:</source>
        <translation>3. Select files:</translation>
    </message>
    <message>
        <source>4. Starten:</source>
        <translation>4. Start:</translation>
    </message>
    <message>
        <source>Dateinamen neu aufbauen</source>
        <translation>Rebuild file names</translation>
    </message>
    <message>
        <source>Nur Jahr ändern auf</source>
        <translation>Change only the year to</translation>
    </message>
    <message>
        <source>Zeit verschieben um</source>
        <translation>Shift the time by</translation>
    </message>
    <message>
        <source>Rückgängig</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>z. B. +1:00</source>
        <translation>e.g. +1:00</translation>
    </message>
    <message>
        <source>Vorzeichen, Tage, Stunden:Minuten[:Sekunden], etwa +1:00, -0:03:20, -1 02:00</source>
        <translation>Sign, days, hours:minutes[:seconds], such as +1:00, -0:03:20, -1 02:00</translation>
    </message>
    <message>
        <source>Richtige Zeit eingeben…</source>
        <translation>Enter the true time…</translation>
    </message>
    <message>
        <source>Alle Bilder dieser Kamera auswählen</source>
        <translation>Select every picture of this camera</translation>
    </message>
    <message>
        <source>Unterordner einbeziehen</source>
        <translation>Include sub-folders</translation>
    </message>
</context>
<context>
    <name>KalvoMainU::TShiftDialog</name>
    <message>
        <source>Bitte als TT.MM.JJJJ hh:mm:ss eingeben.</source>
        <translation>Please enter as DD.MM.YYYY hh:mm:ss.</translation>
    </message>
    <message>
        <source>Diesen Tag gibt es nicht.</source>
        <translation>There is no such day.</translation>
    </message>
    <message>
        <source>Diese Uhrzeit gibt es nicht.</source>
        <translation>There is no such time of day.</translation>
    </message>
    <message>
        <source>Richtige Zeit eingeben</source>
        <translation>Enter the true time</translation>
    </message>
    <message>
        <source>Kamera: %1</source>
        <translation>Camera: %1</translation>
    </message>
    <message>
        <source>nicht angegeben</source>
        <translation>not given</translation>
    </message>
    <message>
        <source>TT.MM.JJJJ hh:mm:ss</source>
        <translation>DD.MM.YYYY hh:mm:ss</translation>
    </message>
    <message>
        <source>Tag, Monat, Jahr, Stunde, Minute, Sekunde (wenn bekannt)</source>
        <translation>Day, month, year, hour, minute, second (where known)</translation>
    </message>
    <message>
        <source>Aufnahme laut Kamera:</source>
        <translation>Taken, as the camera says:</translation>
    </message>
    <message>
        <source>&amp;Richtige Zeit dieses Bildes:</source>
        <translation>&amp;True time of this picture:</translation>
    </message>
    <message>
        <source>Neuer Name: –</source>
        <translation>New name: –</translation>
    </message>
    <message>
        <source>Verschiebung: %1</source>
        <translation>Shift: %1</translation>
    </message>
    <message>
        <source>Neuer Name: %1</source>
        <translation>New name: %1</translation>
    </message>
</context>
</TS>
