' Schema, Create Script: the user that owns the schema, CREATE USER <name>
' IDENTIFIED BY its password and its default tablespace.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Text, Tablespace
    If Not GlobalNamespacePropBool(Obj, "Generate", True) Then Exit Sub
    Text = OraHeader("CREATE SCHEMA", Obj.Name, Options) & "CREATE USER " & OraIdent(Obj.Name, Options, Context)
    If GlobalNamespacePropText(Obj, "Password") <> "" Then Text = Text & vbCrLf & vbTab & "IDENTIFIED BY " & OraPassword(Obj.Property("Password").AsString)
    Set Tablespace = OraRef(Obj, "Default Tablespace")
    If Not Tablespace Is Nothing Then Text = Text & vbCrLf & vbTab & "DEFAULT TABLESPACE " & OraIdent(Tablespace.Name, Options, Context)
    Document.Write Text & Delim(Options) & vbCrLf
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

' The three header lines when the options ask for headers.
Function OraHeader(Label, Name, Options)
    OraHeader = ""
    If GlobalNamespaceOption(Options, "Generate Headers") Then
        OraHeader = "---" & vbCrLf & "--- " & Label & ": " & CommentText(Name) & vbCrLf & "---" & vbCrLf
    End If
End Function

' The object a reference property names; Nothing when it names none.
Function OraRef(Obj, PropName)
    Set OraRef = Nothing
    If Obj.HasProperty(PropName) Then Set OraRef = Obj.Property(PropName).AsObject
End Function

' A password as IDENTIFIED BY takes it: in double quotes. A double quote
' cannot stand in a quoted password, so one is left out rather than let it
' end the password early.
Function OraPassword(Password)
    OraPassword = """" & Replace(Password, """", "") & """"
End Function
