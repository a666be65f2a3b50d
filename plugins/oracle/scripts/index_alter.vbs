' Index, Alter Script: a rename, REVERSE and PARALLEL by REBUILD; a change of
' its kind (unique, bitmap) or schema drops it and creates it again; then
' its changed segment attributes.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Name
    If OraChanged(Obj, "Unique") Or OraChanged(Obj, "Bitmap") Or OraChanged(Obj, "Schema") Then
        Document.Write Obj.DropStatement & Obj.CreateStatement
        Exit Sub
    End If
    If OraChanged(Obj, "Name") Then Document.Write "ALTER INDEX " & OraOriginalIndexName(Obj, Options, Context) & " RENAME TO " & OraIdent(Obj.Name, Options, Context) & Delim(Options)
    Name = OraIndexName(Obj, Obj.Owner, Options, Context)
    If OraChanged(Obj, "REVERSE") Then Document.Write "ALTER INDEX " & Name & " REBUILD " & OraFlag(Obj, "REVERSE", "REVERSE", "NOREVERSE") & Delim(Options)
    If OraChanged(Obj, "PARALLEL") Or OraChanged(Obj, "DEGREE") Then
        If GlobalNamespacePropBool(Obj, "PARALLEL", False) Then
            Document.Write "ALTER INDEX " & Name & " REBUILD " & Trim("PARALLEL " & GlobalNamespacePropText(Obj, "DEGREE")) & Delim(Options)
        Else
            Document.Write "ALTER INDEX " & Name & " REBUILD NOPARALLEL" & Delim(Options)
        End If
    End If
    Document.Write Obj.Evaluate("Alter Segment Attributes")
End Sub

' The name as an identifier: in double quotes, a quote inside doubled, when
' the options ask for quoted names, the name needs them or it is LEVEL.
Function OraIdent(Name, Options, Context)
    If GlobalNamespaceOption(Options, "Quote Names") Or Context.NameShouldBeQuoted(Name) Or InStr(Name, """") > 0 Or UCase(Name) = "LEVEL" Then
        OraIdent = """" & Replace(Name, """", """""") & """"
    Else
        OraIdent = Name
    End If
End Function

' The schema and a dot when schema names are generated; "" otherwise.
Function OraSchemaPrefix(Schema, Options, Context)
    OraSchemaPrefix = ""
    If Schema = "" Then Exit Function
    If GlobalNamespaceOption(Options, "Generate Schema Names") Then OraSchemaPrefix = OraIdent(Schema, Options, Context) & "."
End Function

' Whether the property is among the object's modified properties (none
' outside an alter script).
Function OraChanged(Obj, PropName)
    Dim Props, Prop
    OraChanged = False
    Props = Empty
    If IsObject(Obj.ModifiedProperties) Then Set Props = Obj.ModifiedProperties
    If Not IsObject(Props) Then Exit Function
    For Each Prop In Props
        If Prop.Name = PropName Then
            OraChanged = True
            Exit Function
        End If
    Next
End Function

' An index's name: in its table's schema.
Function OraIndexName(Index, Table, Options, Context)
    OraIndexName = OraIdent(Index.Name, Options, Context)
    If Table Is Nothing Then Exit Function
    OraIndexName = OraSchemaPrefix(GlobalNamespacePropText(Table, "Schema"), Options, Context) & OraIndexName
End Function

' An index's name before the change, in its table's schema.
Function OraOriginalIndexName(Index, Options, Context)
    Dim Table
    Set Table = Index.Owner
    OraOriginalIndexName = OraIdent(OriginalObjectName(Index), Options, Context)
    If Table Is Nothing Then Exit Function
    OraOriginalIndexName = OraSchemaPrefix(GlobalNamespacePropText(Table, "Schema"), Options, Context) & OraOriginalIndexName
End Function

' The word for a Boolean property: TrueWord or FalseWord, "" when unset.
Function OraFlag(Obj, PropName, TrueWord, FalseWord)
    OraFlag = ""
    If Not Obj.HasProperty(PropName) Then Exit Function
    If Obj.Property(PropName).AsBoolean Then
        OraFlag = TrueWord
    Else
        OraFlag = FalseWord
    End If
End Function
