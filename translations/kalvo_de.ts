<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="de">
<context>
    <name>KalvoMainU::Messages</name>
    <message numerus="yes">
        <source>… und %Ln weitere.</source>
        <translation>
            <numerusform>… und %Ln weitere.</numerusform>
            <numerusform>… und %Ln weitere.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>KalvoMainU::Preview</name>
    <message numerus="yes">
        <source>%Ln Datei(en) umbenannt, %L1 behalten, dann angehalten; Rückgängig (Strg+Z) benennt sie zurück.</source>
        <translation>
            <numerusform>%Ln Datei umbenannt, %L1 behalten, dann angehalten; Rückgängig (Strg+Z) benennt sie zurück.</numerusform>
            <numerusform>%Ln Dateien umbenannt, %L1 behalten, dann angehalten; Rückgängig (Strg+Z) benennt sie zurück.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln Datei(en) umbenannt, %L1 behalten; Rückgängig (Strg+Z) benennt sie zurück.</source>
        <translation>
            <numerusform>%Ln Datei umbenannt, %L1 behalten; Rückgängig (Strg+Z) benennt sie zurück.</numerusform>
            <numerusform>%Ln Dateien umbenannt, %L1 behalten; Rückgängig (Strg+Z) benennt sie zurück.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln Datei(en) zurückbenannt, %L1 übergangen, dann angehalten; Rückgängig nimmt den Rest zurück.</source>
        <translation>
            <numerusform>%Ln Datei zurückbenannt, %L1 übergangen, dann angehalten; Rückgängig nimmt den Rest zurück.</numerusform>
            <numerusform>%Ln Dateien zurückbenannt, %L1 übergangen, dann angehalten; Rückgängig nimmt den Rest zurück.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln Datei(en) zurückbenannt, %L1 übergangen; Rückgängig nimmt den Lauf davor zurück.</source>
        <translation>
            <numerusform>%Ln Datei zurückbenannt, %L1 übergangen; Rückgängig nimmt den Lauf davor zurück.</numerusform>
            <numerusform>%Ln Dateien zurückbenannt, %L1 übergangen; Rückgängig nimmt den Lauf davor zurück.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln Datei(en) zurückbenannt, %L1 übergangen.</source>
        <translation>
            <numerusform>%Ln Datei zurückbenannt, %L1 übergangen.</numerusform>
            <numerusform>%Ln Dateien zurückbenannt, %L1 übergangen.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Start benennt %L1 von %Ln ausgewählten Dateien um.</source>
        <translation>
            <numerusform>Start benennt %L1 von %Ln ausgewählten Dateien um.</numerusform>
            <numerusform>Start benennt %L1 von %Ln ausgewählten Dateien um.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Start benennt %L1 von %Ln ausgewählten Dateien um, %L2 noch nicht gelesen.</source>
        <translation>
            <numerusform>Start benennt %L1 von %Ln ausgewählten Dateien um, %L2 noch nicht gelesen.</numerusform>
            <numerusform>Start benennt %L1 von %Ln ausgewählten Dateien um, %L2 noch nicht gelesen.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Start benennt %L1 von %Ln ausgewählten Dateien um; der Lauf hält bei %2 an.</source>
        <translation>
            <numerusform>Start benennt %L1 von %Ln ausgewählten Dateien um; der Lauf hält bei %2 an.</numerusform>
            <numerusform>Start benennt %L1 von %Ln ausgewählten Dateien um; der Lauf hält bei %2 an.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Start benennt %L1 von %Ln ausgewählten Dateien um, %L2 noch nicht gelesen; der Lauf hält bei %3 an.</source>
        <translation>
            <numerusform>Start benennt %L1 von %Ln ausgewählten Dateien um, %L2 noch nicht gelesen; der Lauf hält bei %3 an.</numerusform>
            <numerusform>Start benennt %L1 von %Ln ausgewählten Dateien um, %L2 noch nicht gelesen; der Lauf hält bei %3 an.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Liste wird aufgebaut: %L1 Ordner, %Ln Datei(en) gefunden …</source>
        <translation>
            <numerusform>Liste wird aufgebaut: %L1 Ordner, %Ln Datei gefunden …</numerusform>
            <numerusform>Liste wird aufgebaut: %L1 Ordner, %Ln Dateien gefunden …</numerusform>
        </translation>
    </message>
</context>
</TS>
