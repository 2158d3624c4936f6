"""A package that does what a vJass extension does for Halvex: it makes the
language vjass, which Halvex does not contribute itself, for the files of
an extension. Nothing more: no grammar, no code."""

import json
import zipfile

CONTENT_TYPES = """<?xml version="1.0" encoding="utf-8"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">
<Default Extension=".json" ContentType="application/json"/><Default Extension=".vsixmanifest" ContentType="text/xml"/>
</Types>
"""

MANIFEST = """<?xml version="1.0" encoding="utf-8"?>
<PackageManifest Version="2.0.0" xmlns="http://schemas.microsoft.com/developer/vsx-schema/2011">
<Metadata>
<Identity Language="en-US" Id="{name}" Version="1.0.0" Publisher="halvex-tests"/>
<DisplayName>{language}</DisplayName>
<Description xml:space="preserve">The language {language} for the tests.</Description>
<Properties><Property Id="Microsoft.VisualStudio.Code.Engine" Value="^1.91.0"/></Properties>
</Metadata>
<Installation><InstallationTarget Id="Microsoft.VisualStudio.Code"/></Installation>
<Dependencies/>
<Assets><Asset Type="Microsoft.VisualStudio.Code.Manifest" Path="extension/package.json" Addressable="true"/></Assets>
</PackageManifest>
"""


def write(path, language, extension):
    """A .vsix at path that gives files ending in extension the language id language."""
    name = f"{language}-language"
    manifest = {
        "name": name, "publisher": "halvex-tests", "version": "1.0.0", "engines": {"vscode": "^1.91.0"},
        "contributes": {"languages": [{"id": language, "aliases": [language], "extensions": [extension]}]},
    }
    with zipfile.ZipFile(path, "w") as package:
        package.writestr("[Content_Types].xml", CONTENT_TYPES)
        package.writestr("extension.vsixmanifest", MANIFEST.format(name=name, language=language))
        package.writestr("extension/package.json", json.dumps(manifest))
    return path
