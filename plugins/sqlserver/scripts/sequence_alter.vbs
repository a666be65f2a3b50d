' Sequence, Alter Script: a rename by sp_rename, which keeps the sequence and
' its current value; then one ALTER SEQUENCE with the settings that changed.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Text, Parts
    If SqsChanged(Obj, "Name") Then
        Document.Write SqsHeader("---", "RENAME SEQUENCE", OriginalObjectName(Obj), Options)
        Document.Write "EXEC sp_rename " & SqsRenameTarget(SqsOriginalSchema(Obj), OriginalObjectName(Obj)) & ", " & SqsLiteral(Obj.Name) & ", N'OBJECT'" & Delim(Options)
    End If
    If SqsChanged(Obj, "Schema") And SqsOriginalSchema(Obj) <> "" And GlobalNamespacePropText(Obj, "Schema") <> "" Then
        Document.Write "ALTER SCHEMA " & SqsIdent(Obj.Property("Schema").AsString, Options, Context) & " TRANSFER " & SqsIdent(SqsOriginalSchema(Obj), Options, Context) & "." & SqsIdent(Obj.Name, Options, Context) & Delim(Options)
    End If
    Parts = ""
    If SqsChanged(Obj, "Start Value") Then Parts = Parts & SqsSetting(Obj, "Start Value", "RESTART WITH ")
    If SqsChanged(Obj, "Increment") Then Parts = Parts & SqsSetting(Obj, "Increment", "INCREMENT BY ")
    If SqsChanged(Obj, "Minimum Value") Then Parts = Parts & SqsSettingOr(Obj, "Minimum Value", "MINVALUE ", "NO MINVALUE")
    If SqsChanged(Obj, "Maximum Value") Then Parts = Parts & SqsSettingOr(Obj, "Maximum Value", "MAXVALUE ", "NO MAXVALUE")
    If SqsChanged(Obj, "Cycle Flag") Then
        If GlobalNamespacePropBool(Obj, "Cycle Flag", False) Then
            Parts = Parts & vbCrLf & vbTab & "CYCLE"
        Else
            Parts = Parts & vbCrLf & vbTab & "NO CYCLE"
        End If
    End If
    If SqsChanged(Obj, "Cache") Or SqsChanged(Obj, "Enable Cache") Then
        If Not GlobalNamespacePropBool(Obj, "Enable Cache", True) Then
            Parts = Parts & vbCrLf & vbTab & "NO CACHE"
        Else
            Parts = Parts & SqsSettingOr(Obj, "Cache", "CACHE ", "CACHE")
        End If
    End If
    If Parts = "" Then Exit Sub
    Document.Write SqsHeader("---", "ALTER SEQUENCE", Obj.Name, Options)
    Document.Write "ALTER SEQUENCE " & SqsName(Obj, Options, Context) & Parts & Delim(Options)
End Sub

' One setting on its line, when the sequence has it.
Function SqsSetting(Obj, PropName, Prefix)
    SqsSetting = ""
    If GlobalNamespacePropText(Obj, PropName) <> "" Then SqsSetting = vbCrLf & vbTab & Prefix & Obj.Property(PropName).AsString
End Function

' One setting on its line, or the words that take it away.
Function SqsSettingOr(Obj, PropName, Prefix, Otherwise)
    SqsSettingOr = SqsSetting(Obj, PropName, Prefix)
    If SqsSettingOr = "" Then SqsSettingOr = vbCrLf & vbTab & Otherwise
End Function

' The name as an identifier: between the family's quotes (brackets when the
' options say so, else double quotes), the closing quote inside doubled, when
' the options ask for quoted names or the name needs them.
Function SqsIdent(Name, Options, Context)
    Dim Quote
    Quote = GlobalNamespaceOption(Options, "Quote Names") Or Context.NameShouldBeQuoted(Name) Or IsReservedWord(Name)
    If InStr(Name, "]") > 0 Or InStr(Name, """") > 0 Or InStr(Name, "[") > 0 Then Quote = True
    If Not Quote Then
        SqsIdent = Name
    ElseIf GlobalNamespaceOption(Options, "Use Bracket Quotes") Then
        SqsIdent = "[" & Replace(Name, "]", "]]") & "]"
    Else
        SqsIdent = """" & Replace(Name, """", """""") & """"
    End If
End Function

' The object's name, after its schema when it has one and schema names are
' generated.
Function SqsName(Obj, Options, Context)
    Dim Schema
    SqsName = SqsIdent(Obj.Name, Options, Context)
    If Not GlobalNamespaceOption(Options, "Generate Schema Names") Then Exit Function
    Schema = GlobalNamespacePropText(Obj, "Schema")
    If Schema <> "" Then SqsName = SqsIdent(Schema, Options, Context) & "." & SqsName
End Function

' The object's schema before the change.
Function SqsOriginalSchema(Obj)
    SqsOriginalSchema = ""
    If Obj.HasOriginalProperty("Schema") Then
        SqsOriginalSchema = Obj.OriginalProperty("Schema").AsString
    ElseIf Obj.HasProperty("Schema") Then
        SqsOriginalSchema = Obj.Property("Schema").AsString
    End If
End Function

' A Unicode string literal that ends where the text ends (SqlLiteral).
Function SqsLiteral(Text)
    SqsLiteral = "N" & SqlLiteral(Text)
End Function

' The first argument of sp_rename: the schema's and the object's names in
' brackets (a closing bracket doubled), the whole as a string literal, so
' that no name can end the literal or the statement.
Function SqsRenameTarget(Schema, Name)
    Dim Target
    Target = "[" & Replace(Name, "]", "]]") & "]"
    If Schema <> "" Then Target = "[" & Replace(Schema, "]", "]]") & "]." & Target
    SqsRenameTarget = SqsLiteral(Target)
End Function

' Three header lines when headers are generated.
Function SqsHeader(Dashes, Label, Name, Options)
    SqsHeader = ""
    If GlobalNamespaceOption(Options, "Generate Headers") Then
        SqsHeader = Dashes & vbCrLf & Dashes & " " & Label & ": " & CommentText(Name) & vbCrLf & Dashes & vbCrLf
    End If
End Function

' Whether the property is among the object's modified properties (none
' outside an alter script).
Function SqsChanged(Obj, PropName)
    Dim Props, Prop
    SqsChanged = False
    Props = Empty
    If IsObject(Obj.ModifiedProperties) Then Set Props = Obj.ModifiedProperties
    If Not IsObject(Props) Then Exit Function
    For Each Prop In Props
        If Prop.Name = PropName Then
            SqsChanged = True
            Exit Function
        End If
    Next
End Function
